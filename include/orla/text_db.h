// The databases that an engine reads: a language's model, and the application's own words.
//
// Both are immutable once constructed, so any number of engines on any threads may share them.
// Failures also write HWR::LastError, but for UserDB's refusal of the entries of a list for a
// European database.
#pragma once

#include <cstdint>
#include <memory>

#include "orla/export.h"

namespace HWR {

class TextDBImpl;
class UserDBImpl;

class ORLA_API TextDB {
 public:
  TextDB();
  virtual ~TextDB();

  // Reads the file whole and checks it. `type` is the language id and `index` is 0 for a main
  // database, 1 for the English one beside a CJK database. A CJK type is refused here, with
  // (30, "TextDBImpl::Construct"), over an image that states a language below 361 other than a CJK
  // one. A CJK image, whatever the index, and a main European one are then bound as
  // TextEngine::Construct binds them without `overlaid`, a Chinese image with a segmentation model
  // for overlaid writing also with it when that fails; and over a European one, main or English, a
  // decoder is built as each request builds one. A database that every mode or the decoder refuses
  // is refused here, with the record of the check that refused it (of the mode without `overlaid`),
  // such as (29, "RECOG_CJK::Construct") for a CJK image that is cut short or whose recognition
  // library is of a kind that no recognizer serves, (1, "SCRInterface::RecognizeInitEx") for a
  // library that is refused or misplaced, (29, "HwrLoadEnvironment") for an own language id that
  // cannot be read or is 361 or more, (43, "RECOG_CJK::Construct") for language models damaged or
  // made for another language, (44, "RECOG_CJK::Construct") for a dictionary of another version,
  // and (1, "EngineHMMInterface::Init") for a European settings text that no search can run on.
  // The image carries no checksum: a damaged one may still pass.
  //
  // 0: done. 1: refused, unreadable or already constructed. 14: no such file, a path that names
  // no regular file (a FIFO or a folder, which is never waited for), or no memory, also while the
  // image is bound or its decoder built, which records (18, "TextDB::Construct").
  int Construct(const char* path, short type, int index);
  // The same over the caller's bytes, which must outlive this object and are never written to.
  int Construct(const unsigned char* data, unsigned int size, short type, int index);

  // Before Construct has succeeded these give null, 0, -1 and 0. The version is the sum of the two
  // i32 in the image's last 8 bytes, whether or not the marker of a trailer precedes them.
  const unsigned char* GetRawData() const;
  std::uint64_t GetRawDataSize() const;
  short GetType() const;
  std::int64_t GetVersion() const;

 private:
  friend class TextDBImpl;

  std::unique_ptr<TextDBImpl> impl_;
};

class ORLA_API UserDB {
 public:
  UserDB();
  virtual ~UserDB();

  // Compiles words for the main database `db`. They are UTF-16, each followed by kUserWordEnd, and
  // `length` counts all units. Neither argument is kept.
  //
  // 0: done. 1: no usable word, no database or already constructed. 14: no memory.
  int Construct(TextDB* db, const unsigned short* words, unsigned int length);
  // Reads an image that GetUserDB() gave earlier for the language id `type`. Results as for
  // TextDB::Construct.
  int Construct(const char* path, int type);

  // The image for TextEngine::Construct, valid as long as this object. 0 and null before Construct
  // has succeeded.
  virtual std::uint64_t GetUserDBSize() const;
  virtual const char* GetUserDB() const;

 private:
  std::unique_ptr<UserDBImpl> impl_;
};

}  // namespace HWR

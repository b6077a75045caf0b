// The engine of one recognition request, for clients that manage ink and databases themselves.
// Most want OrlaRecognitionText instead.
//
//   TextEngine engine;
//   engine.Construct(&db, nullptr, nullptr, 0);
//   engine.SetCodeRange(0x001F);
//   engine.RecognizeText(ink, pairs, 0, 0, 0, candidates, 10, records, &count, nullptr, 0);
//
// An engine belongs to one thread; only SetStopRecog may come from another. Calls return 0 for
// success, and most failures also write HWR::LastError (see last_error.h). Any call can give 7 (the
// engine could not be allocated) or 14 (no memory, a null argument, or no database bound).
#pragma once

#include <cstdint>
#include <memory>

#include "orla/export.h"
#include "orla/last_error.h"
#include "orla/records.h"
#include "orla/text_db.h"

namespace HWR {

class TextEngineImpl;

class ORLA_API TextEngine {
 public:
  TextEngine();
  virtual ~TextEngine();

  // Binds the databases, which must outlive the engine. `sub` (English beside a CJK language) and
  // `userDictImage` (from UserDB::GetUserDB) may be null; `overlaid` is for Chinese only.
  //
  // TextDB::Construct has bound `main` once already, as here without `overlaid` or, for a Chinese
  // database that only overlaid writing can bind, with it, so this fails only as follows. 14:
  // `main` is null or was never constructed, or no memory. With (29, "HwrLoadEnvironment")
  // recorded, 30: `overlaid` over a database that is not Chinese; 29: `overlaid` over a Chinese
  // database that has no usable overlaid model, or no `overlaid` over one that only overlaid
  // writing can bind; 18: no memory. With (1, "HwrLoadUserEnvironment"), 43 or 44: the user
  // dictionary image is of another language or damaged, as one that UserDB::Construct read from a
  // file may be. A CJK database without a recognition library is bound, but RecognizeText then
  // answers 29 with (29, "RECOG_CJK::Recog") for every ink but a lone mark, which is read before
  // any recognizer. With bit 0x0008 of the code range that is one of the marks that Recognize in
  // recognition_text.h lists. Three dots in a row give "…" with bit 0x0010 and no candidate
  // without it, whatever bit 0x0008. Without bit 0x0008 a stroke of at most 4 points within 4
  // units across and down, or two taps one above the other, give no candidate. Each of these
  // answers 0 with one record.
  int Construct(TextDB* main, TextDB* sub, const char* userDictImage, short overlaid);

  // The character classes to recognize. 0 after Construct, which matches nothing.
  int SetCodeRange(unsigned short range);
  // The writing area, and the length that dots and noise are measured against; 2560, 2560 and 114
  // after Construct. 5: a side below 32. 4: a side above 16,384. 6: a unit of 0.
  int SetRegion(int width, int height, unsigned short unitSize);

  // `ink` is a StrokePointList of `pointNum` pairs (see records.h); it is never written to.
  // `candBuf` has room for kCandidateBufferUnits and receives up to `candNum` candidates. Outside
  // Chinese, Japanese and Korean fewer may come, above all over several lines: the decoder's first
  // `candNum` readings are taken, and only then is each dropped whose text an earlier one has. Over
  // "hello world" of examples/inks/english.ink with "the quick brown fox" of the same file 200
  // units below it, read with en_US.db, 3 gave 1 candidate where 10 gave 7.
  // `charResult` is null, or room for kCharRecordCapacity records of type stCharResultHwr: one is
  // written for each unit of the best candidate, and their number to `resultNum`. A result with no
  // candidate, which this call answers with 0, may still have one record, over the whole ink.
  // `textType`: 0 text, 1 e-mail, 2 URL, 3 number, 4 phone, 5 calculator, 6 entity.
  // `lineFeed` joins lines with "\n". `context` is null, or the text written before this ink.
  //
  // 20: 32,768 pairs or more. 21: malformed ink. 12 or 66: stopped. Else the recognizer's code.
  int RecognizeText(const unsigned short* ink, int pointNum, short multiLine, short textType,
                    short lineFeed, unsigned short* candBuf, unsigned short candNum,
                    char* charResult, int* resultNum, const unsigned short* context,
                    unsigned short contextLen);

  // Plain text with the first two segmentation weights replaced, each unless it is -0.1 or less.
  // The last three arguments are not read.
  int RecognizeTextForTest(const unsigned short* ink, int pointNum, short multiLine,
                           unsigned short* candBuf, unsigned short candNum, char* charResult,
                           int* resultNum, const unsigned short* context, unsigned short contextLen,
                           float weight0, float weight1, short*, short*, char*);
  // The same, with four CJK post-processing parameters replaced as well. `textType` and `lineFeed`
  // are not read.
  int RecognizeTextForParamTuning(const unsigned short* ink, int pointNum, short multiLine,
                                  short textType, short lineFeed, unsigned short* candBuf,
                                  unsigned short candNum, char* charResult, int* resultNum,
                                  const unsigned short* context, unsigned short contextLen,
                                  float weight0, float weight1, short distThres, float lmThres,
                                  float segConst, float scoreFactor);

  // Reads the whole ink as one CJK character; `candBuf` is as above.
  //
  // 30: not a CJK database. 20, 21: as above. 23: more than 31 strokes. 25: `candNum` is 0.
  int RecognizeChar(const unsigned short* ink, int pointNum, unsigned short* candBuf,
                    unsigned short candNum);
  // The number, within the class of `code`, of its template nearest to the ink, whose distance is
  // written to `out`. Only a Korean database's library is searched so: over a Chinese or Japanese
  // one the ink is recognized and the answer dropped, and every code gives -1, the best
  // candidate's too, with nothing written to `out` and nothing recorded. -1 for any failure.
  int GetTemplateID(const unsigned short* ink, int pointNum, unsigned short code, int* out);

  // Ends the running recognition soon, and every later one until the next Construct.
  int SetStopRecog();

  // Guide lines. They are kept for the client; no recognizer reads them. SetReferenceLine gives 1,
  // and stores nothing, unless `upper` is less than `base`.
  int SetReferenceLine(int base, int upper);
  void SetBaseline(int y);
  void SetUpperline(int y);
  int GetBaseline() const;
  int GetUpperline() const;

  std::int64_t GetTextEngineVersion() const;

 private:
  std::unique_ptr<TextEngineImpl> impl_;
};

}  // namespace HWR

// A CJK database, checked once and then only read. It views the file's bytes, which must outlive
// it; any number of requests may share it.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "cjk/common/char_bigram.h"
#include "cjk/common/look_alikes.h"
#include "cjk/recog/db_format.h"
#include "core/error.h"
#include "scr/library.h"

namespace HWR {

struct DictStructW;

// Any bytes make an object. What is wrong with them is reported when a request is bound.
class CjkModelDB {
 public:
  explicit CjkModelDB(Bytes image);

  // Empty when the database has no such section.
  Bytes Section(cjk::Section id) const { return sections_[id]; }

  bool tableIsSound = false;  // its size suits its first section, and the language can be read
  bool isIntact = false;      // so is the table, and every section lies inside the image
  uint32_t tableSize = 0;
  int16_t langId = -1;
  bool overlaidGmmHasSize = false;  // though it may start at 0, and so be absent

  std::optional<KQW_RECOG_LIB_INFO> library;  // nothing when absent or refused
  std::optional<SimilarCharTable> lookAlikes;

  int languageModelError = kOk;
  std::optional<CharBigramTable> charBigrams;
  std::shared_ptr<const DictStructW> dictionary;

 private:
  bool ReadTable(Bytes image);
  int ReadLanguageModels(Bytes section);

  std::array<Bytes, cjk::kOverlaidGmmSection + 1> sections_;
};

namespace cjk {

inline constexpr int kErrLanguageModel = 43;  // damaged, or made for another language

}  // namespace cjk
}  // namespace HWR

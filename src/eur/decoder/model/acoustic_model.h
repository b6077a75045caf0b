// What both kinds of character model tell the decoder: which characters there are. Models give
// topology and scores only; moving tokens through them is the search's business.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_reader.h"
#include "eur/decoder/db/db_format.h"

namespace HWR {

namespace decoder {

struct CharacterModel {
  std::string name;
  char16_t code = 0;
  uint8_t classMask = 0;  // bits of a code range
};

// For each model, its twin in the other case.
struct CaseMaps {
  std::vector<int> upper;  // -1 when it has none
  std::vector<int> lower;  // itself when it has none
};

// Nonzero at first x model count + second when the pair may meet across a word boundary.
using PairMatrix = std::array<uint8_t, size_t{kMaxModels} * kMaxModels>;

// A stored text, which ends at its first zero byte or with its field.
std::string_view TextIn(Bytes field);

}  // namespace decoder

class AMBase {
 public:
  static constexpr int kNoSuchName = -1;
  static constexpr int kNoSuchCode = -2;
  static constexpr uint16_t kNoLangId = 65535;

  AMBase(const AMBase&) = delete;
  AMBase& operator=(const AMBase&) = delete;
  virtual ~AMBase() = default;

  virtual ComponentID GetComponentId() const = 0;
  virtual int GetStateNum() const = 0;  // the scores that a frame has
  int GetModelNum() const { return static_cast<int>(models_.size()); }

  std::string_view GetNameById(int id) const {
    return Has(id) ? models_[id].name : std::string_view();
  }
  char16_t GetCodeById(int id) const { return Has(id) ? models_[id].code : u'\0'; }
  // The model's character-class mask.
  uint16_t GetLangId(int id) const { return Has(id) ? models_[id].classMask : kNoLangId; }

  // The first model that fits.
  virtual int GetIdByCode(char16_t code) const;
  int GetIdByName(std::string_view name) const;

  virtual void SetConnect(decoder::PairMatrix& matrix, int langId) const;
  decoder::CaseMaps FillIdMapper() const;

 protected:
  explicit AMBase(std::vector<decoder::CharacterModel> models);

  bool Has(int id) const { return id >= 0 && id < GetModelNum(); }

 private:
  std::vector<decoder::CharacterModel> models_;
};

}  // namespace HWR

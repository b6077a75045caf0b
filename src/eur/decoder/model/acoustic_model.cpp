/*
 * Looks characters up by linear search, so an id is a model's position in the list and the first
 * of several matches wins. FillIdMapper() pairs letter cases through the names: it shifts a name's
 * first byte and looks the result up with GetIdByName().
 */
#include "eur/decoder/model/acoustic_model.h"

#include <algorithm>

#include "core/text.h"

namespace HWR {

namespace {

// Whatever the first byte is: models that are not letters must be named so that it finds no twin.
std::string WithFirstByteShifted(std::string name, int shift) {
  // An empty name is taken as one zero byte, and a first byte that shifts to zero gives the empty
  // name again.
  if (name.empty()) name += '\0';
  name.front() = static_cast<char>(name.front() + shift);
  return name.front() == '\0' ? std::string() : name;
}

}  // namespace

std::string_view decoder::TextIn(Bytes field) {
  const std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
  // Without a zero byte find() gives npos, and substr() then keeps the whole field.
  return text.substr(0, text.find('\0'));
}

AMBase::AMBase(std::vector<decoder::CharacterModel> models) : models_(std::move(models)) {}

int AMBase::GetIdByCode(char16_t code) const {
  const auto found = std::ranges::find(models_, code, &decoder::CharacterModel::code);
  return found == models_.end() ? kNoSuchCode : static_cast<int>(found - models_.begin());
}

int AMBase::GetIdByName(std::string_view name) const {
  const auto found = std::ranges::find(models_, name, &decoder::CharacterModel::name);
  return found == models_.end() ? kNoSuchName : static_cast<int>(found - models_.begin());
}

void AMBase::SetConnect(decoder::PairMatrix& matrix, int /*langId*/) const { matrix.fill(1); }

decoder::CaseMaps AMBase::FillIdMapper() const {
  decoder::CaseMaps maps;
  for (int id = 0; id < GetModelNum(); ++id) {
    maps.upper.push_back(GetIdByName(WithFirstByteShifted(models_[id].name, -kCaseOffset)));
    const int lower = GetIdByName(WithFirstByteShifted(models_[id].name, kCaseOffset));
    maps.lower.push_back(lower == kNoSuchName ? id : lower);
  }
  return maps;
}

}  // namespace HWR

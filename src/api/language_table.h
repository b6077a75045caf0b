// The language codes that a client may select, with their database ids and code ranges.
#pragma once

#include <span>
#include <string_view>

#include "core/language.h"

namespace HWR::api {

struct LanguageTableEntry {
  std::string_view code;
  Language mainId;
  Language secondaryId = kLangNone;
};

std::span<const LanguageTableEntry> LanguageTable();

// The id of the main (index 0) or the secondary database; -1 when there is none.
int GetLanguageId(const char* code, int index);

// Flags of GetRangeValue.
inline constexpr uint16_t kWithDigits = 1;
inline constexpr uint16_t kWithMarks = 4;

uint16_t GetRangeValue(int id, const char* code, uint16_t flags = kWithDigits | kWithMarks);

// The range of digits alone; 0 unless the language is CJK.
uint16_t GetRangeValueNumeric(int id);

}  // namespace HWR::api

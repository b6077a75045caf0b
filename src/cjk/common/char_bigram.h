// What it costs for one character to follow another. A higher cost is a less likely pair.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/byte_reader.h"

namespace HWR {
namespace cjk {

inline constexpr char16_t kTextStartCode = 0xFEFF;   // precedes the first character of a text
inline constexpr int64_t kNeutralBigramCost = 3500;  // of every pair when there is no table
inline constexpr std::u16string_view kChineseNumerals = u"零一二三四五六七八九";

}  // namespace cjk

// A checked view into the database; requests may share it.
class CharBigramTable {
 public:
  // Stored behind a header of 16 bytes. Both kinds ascend by code.
  struct First {
    char16_t code;
    uint16_t count;
    uint32_t position;  // of its first Second
  };
  struct Second {
    char16_t code;
    uint16_t cost;
  };

  // Nothing when a record leads outside the table.
  static std::optional<CharBigramTable> Open(Bytes table);

  // The table's default cost for a pair that it does not hold.
  uint16_t LookUpCharBigram(char16_t first, char16_t second) const;

 private:
  static constexpr uint16_t kNoRow = 0xFFFF;

  CharBigramTable() = default;

  uint16_t defaultCost_ = 0;
  PackedArray<First> firsts_;
  PackedArray<Second> seconds_;
  // By code, its place in `firsts_` or kNoRow. A line asks for tens of thousands of pairs.
  std::vector<uint16_t> rows_;
};

class LMTool {
 public:
  static constexpr int kDone = 3000;
  static constexpr int kNoHolder = 3002;

  // Leaves the holder empty when the table is damaged.
  static int LoadLM(Bytes table, std::optional<CharBigramTable>* holder);

  // Folds the codes as the language's table was counted. `groupCount` is the number of stroke
  // groups in the line; `table` may be null.
  static int64_t GetBigramProbS(char16_t first, char16_t second, int language, int groupCount,
                                const CharBigramTable* table);
};

}  // namespace HWR

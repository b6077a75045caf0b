// Turns the word paths of CJK ink into ranked text and character records.
//
//   for each line:  // param.Memory->LineBuf has an entry for each
//     prevChar = GetLastCharOfLastLine(...);
//     ProcessForTextCK(...), or AddWholeLineSymbolToResult(...) when no stroke is left
//   ProcessForLines(param, recordsByLine);
//   EmoConvert(param);  // cjk/lm/lines/emoticons.h
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cjk/common/work_memory.h"
#include "core/request_state.h"

namespace HWR {

class PostProcParam;

namespace lm {

// One record for each unit of a line's best string, so its size is the line's character count. They
// are built even for a caller that wants none.
using LineRecords = std::vector<stCharResultHwr>;

// The way from a stroke of a line back to the caller's ink.
struct StrokeMaps {
  // For each processed stroke, its index in the written line. Read only when symbols were taken
  // out.
  std::span<const int32_t> keptStrokes;
  // The first pair of each stroke of the caller's ink, and then the end of the last one.
  std::span<const int32_t> strokeStarts;
};

}  // namespace lm

struct stPostGlobalDsHcr {
  std::array<std::span<std::byte>, 5> regions;
};

class POSTProc_CJK {
 public:
  // The character that precedes a line; `callerChar` precedes the first.
  static char16_t GetLastCharOfLastLine(char16_t callerChar, int lineIndex,
                                        const stGlobalMemoryHcr& memory);

  // Both replace the line's entry in LineBuf, and `records`.
  static int ProcessForTextCK(stGlobalParamHcr& param, stPostGlobalInfoHcr& post, char16_t prevChar,
                              const lm::StrokeMaps& maps, const PostProcParam& params,
                              lm::LineRecords& records);
  static void AddWholeLineSymbolToResult(stGlobalParamHcr& param, const stPostGlobalInfoHcr& post,
                                         const lm::StrokeMaps& maps, lm::LineRecords& records);

  // Joins the lines, one for each entry of `recordsByLine`, into the request's result.
  static void ProcessForLines(stGlobalParamHcr& param,
                              std::span<const lm::LineRecords> recordsByLine);

  // For a request of one character: `post` holds one path of one slot. Writes only the candidates.
  static void ProcessForChar(stGlobalParamHcr& param, stPostGlobalInfoHcr& post,
                             const PostProcParam& params);

  // The memory that a request sets aside for these passes. They take only what their line needs.
  static constexpr size_t GetMemSizeOfDictStruct() { return 528; }
  static constexpr size_t GetMemSizeOfDictResStruct() { return 96; }
  static constexpr size_t GetMemSizeOfStruPost(size_t strokes) { return Aligned(44 * strokes); }
  // Returns the size of a work buffer for so many entries. With a directory, also divides `buffer`
  // among the regions; what lies beyond its end is left out.
  static size_t InitGlobalDs(stPostGlobalDsHcr* directory, std::span<std::byte> buffer,
                             uint16_t entries);

 private:
  static constexpr size_t Aligned(size_t size) { return (size + 7) / 8 * 8; }
};

}  // namespace HWR

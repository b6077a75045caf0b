// One character as the candidate rules see it, and the classes that a code range allows.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/language.h"
#include "scr/rules/area_ink.h"
#include "scr/rules/ranked_codes.h"

namespace HWR::scr {

// Candidates within so many times the best distance are close calls.
inline constexpr float kCloseRatio = 1.2f;
inline constexpr float kCloseSymbolRatio = 1.35f;

// Weak evidence decides only among the close calls; stronger evidence reaches farther down.
struct Character {
  Character(RankedCodes codes, int closeCount, const AreaInk& areaInk, const WorkBuffer& buffer)
      : all(codes),
        close(codes.First(closeCount)),
        leading(codes.First(std::max(closeCount, 5))),
        ink(areaInk),
        params(buffer) {}

  RankedCodes all;
  RankedCodes close;
  RankedCodes leading;  // the close calls, but at least five
  const AreaInk& ink;
  const WorkBuffer& params;

  char16_t Best() const { return all.Best(); }
  bool BestIs(std::u16string_view set) const { return all.BestIs(set); }
  int AreaWidth() const { return params.writeArea.right - params.writeArea.left; }
  int AreaHeight() const { return params.writeArea.bottom - params.writeArea.top; }
  WritePosition Position() const { return SCRPostproc::SymbolWritePosition(ink, params); }
};

struct AllowedClasses {
  static constexpr int32_t kSymbolBits = 0x0078;

  // `scriptBits` stand for the language's own characters.
  AllowedClasses(int32_t mask, int32_t scriptBits)
      : letters(mask & kRangeLetters),
        digits(mask & kRangeDigits),
        symbols(mask & kSymbolBits),
        script(mask & scriptBits) {}

  bool AreMixed() const { return letters + digits + symbols + script > 1; }

  bool letters;
  bool digits;
  bool symbols;
  bool script;
};

}  // namespace HWR::scr

// The confusions of numbers written inside CJK text, as a chain of rules for each character.
#pragma once

#include <span>

#include "post/result_editor.h"

namespace HWR::post {

// Slopes of a stroke drawn like "/", named for their angle.
inline constexpr double kTan30 = 0.57735;
inline constexpr double kTan50 = 1.1918;
inline constexpr double kTan60 = 1.732;
inline constexpr double kTan65 = 2.1445;
inline constexpr double kTan70 = 2.7475;
inline constexpr double kTan75 = 3.7321;
inline constexpr double kTan80 = 5.6713;

// Upright strokes and those that lean backward are steeper than any slash.
constexpr bool IsSteeperThan(float slope, double tangent) { return slope < -tangent || slope > 0; }
constexpr bool IsFlatterThan(float slope, double tangent) { return -tangent < slope && slope < 0; }

// The character before sits clearly higher than the bar, and the one after clearly lower.
inline bool IsFractionBar(const _RECT& left, const _RECT& bar, const _RECT& right) {
  const float step = bar.Height() / 5;
  return bar.CenterY() - left.CenterY() >= step && right.CenterY() - bar.CenterY() >= step;
}

// The character that the chain works on. It is measured once, before the first rule.
struct DigitChar {
  ResultEditor& best;
  int& i;  // a rule that inserts characters moves it to the last one
  int language;
  CharInk ink;
  int strokeCount;
  _RECT stroke;  // the box of its first stroke

  char16_t Code() const { return best[i]; }
  char16_t At(int offset) const { return best[i + offset]; }
  void Become(char16_t code) const { best.Set(i, code); }
};

// A rule may change the character and still let the chain go on.
enum ChainStep { kGoOn = 0, kSettled = 3 };
using DigitRule = ChainStep (*)(const DigitChar& c);

void RunDigitChain(ResultEditor& best, int language, std::span<const DigitRule> chain);

ChainStep processforDigitToDot(const DigitChar& c);
ChainStep processforOToZero(const DigitChar& c);
ChainStep processforOneAndSlash(const DigitChar& c);
ChainStep processforQuotationAndEleven(const DigitChar& c);
ChainStep processforMergeToSeven(const DigitChar& c);
ChainStep processforOneToBracket(const DigitChar& c);

// A quotation mark about as large as the character at `neighbour` is "7", "n" or "11".
ChainStep ReadLargeQuotationMark(const DigitChar& c, int neighbour);

}  // namespace HWR::post

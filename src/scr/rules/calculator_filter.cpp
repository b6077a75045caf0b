// Narrows the candidates to the keys of a calculator.
#include <cstdlib>

#include "scr/rules/shared_rules.h"

namespace HWR::SCRPostproc {
namespace {

using scr::AreaInk;
using scr::RankedCodes;

constexpr int kKeysExamined = 5;

// Returns the codes that the shape has not ruled out.
RankedCodes OrderKeysByShape(RankedCodes range, const AreaInk& ink, int dotSize) {
  const int width = ink.Width();
  const int height = ink.Height();
  if (height < dotSize && width < dotSize) {
    range.ForceToFront(u'.');
    return range;
  }
  if (height < width / 2 && ink.TravelX() < -10) {
    range.ForceToFront(u'\b');
    return range;
  }

  range = range.ToBack(u".\b");
  if (ink.StrokeCount() == 1) {
    range = range.ToBack(u"=÷");
  } else {
    range.ToFront(ink.StrokeCount() == 2 ? u"=X×+8±÷*45" : u"±÷*45");
  }

  // A loop ends where it began.
  const int gapX = std::abs(ink.TravelX());
  const int gapY = std::abs(ink.TravelY());
  if (std::max(gapX, gapY) > std::max(width / 2, 55)) {
    range = range.ToBack(u"08");
  } else if (gapX < std::min(width / 4, 30) && gapY < std::min(height / 4, 30)) {
    range.ToFront(u"08");
  }

  ReadLopsidedOneAsSevenOrSix(range, ink);
  if (range.BestIs(u"/") && height > width / 2 + 2 * width) range.ToFront(u"1");
  return range;
}

}  // namespace

int CalFilteringResult(RankedCodes range, const AreaInk& ink, const scr::WorkBuffer& params) {
  const RankedCodes possible = OrderKeysByShape(range, ink, params.sizeThreshDot);
  const auto codes = range.Codes();
  int kept = 0;
  const auto keepOnce = [&](char16_t key) {
    if (std::ranges::count(codes.first(kept), key) == 0) codes[kept++] = key;
  };
  for (const char16_t code : possible.First(kKeysExamined).Codes()) {
    if (IsIn(code, u"0123456789+-=±\b().")) codes[kept++] = code;
    if (IsIn(code, u"×X*")) keepOnce(u'*');
    if (IsIn(code, u"/÷")) keepOnce(u'/');
  }
  std::ranges::fill(codes.subspan(kept), scr::kNoCode);
  return kept;
}

}  // namespace HWR::SCRPostproc

/*
 * Measures raw ink and converts it. Ink is one flat run of pairs in which marks close the strokes
 * and the ink itself, so the scans find their way by looking for marks, not by stored lengths. The
 * functions share no state: vectors passed in for results are emptied before they are filled, and
 * the two functions that fill them report failure through Fail.
 */
#include "core/global_preproc.h"

#include <algorithm>
#include <cstdlib>

#include "core/error.h"

namespace HWR {
namespace {

constexpr size_t kMaxColonPairs = 768;

bool IsPoint(Point pair) { return !IsStrokeEnd(pair) && !IsInkEnd(pair); }

}  // namespace

InkView BeforeInkEnd(InkView ink) { return {ink.begin(), std::ranges::find_if(ink, IsInkEnd)}; }

int GlobalPreproc::GetStrokeNum(InkView ink) {
  return static_cast<int>(std::ranges::count_if(ink, IsStrokeEnd));
}

// An empty ink counts as unusable too, because none_of holds for an empty range.
bool GlobalPreproc::checkValidationOfInputPointData(InkView ink) {
  return std::ranges::none_of(ink, IsPoint);
}

int GlobalPreproc::GetStroStruInfo(InkView ink, std::vector<stCursiveStrokeHcr>& records) {
  records.clear();
  RectHcr box;
  int firstPoint = 0;
  for (int at = 0; at < std::ssize(ink) && !IsInkEnd(ink[at]); ++at) {
    if (!IsStrokeEnd(ink[at])) {
      box.Include(ink[at]);
      continue;
    }
    const int index = static_cast<int>(records.size());
    records.push_back({.left = box.MinX,
                       .right = box.MaxX,
                       .top = box.MinY,
                       .bottom = box.MaxY,
                       .pointNum = at - firstPoint,
                       .strokeIdx = index,
                       .firstPoint = firstPoint,
                       .srcStrokeIdx = index});
    // The test comes after the push: 8192 strokes pass, and when the next one fails, its record is
    // already in the list.
    if (index == kMaxCursiveStrokes) return Fail(kErrGeneral, "GlobalPreproc::GetStroStruInfo");
    box = {};
    firstPoint = at + 1;
  }
  return kOk;
}

bool GlobalPreproc::IsColon(InkView ink, int unit) {
  if (ink.size() > kMaxColonPairs || GetStrokeNum(ink) != 2) return false;

  std::array<RectHcr, 2> dots;
  for (RectHcr& dot : dots) {
    // The count of exactly two stroke ends makes this search succeed in both rounds, so stepping
    // over the mark below stays inside the ink.
    const InkView stroke(ink.begin(), std::ranges::find_if(ink, IsStrokeEnd));
    dot = BoxOf(stroke);
    const auto points = std::ssize(stroke) - std::ranges::count_if(stroke, IsMark);
    if (dot.Width() > 2 || dot.Height() > 2 || points > 2) return false;
    ink = ink.subspan(stroke.size() + 1);
  }
  const int drop = dots[1].CenterY() - dots[0].CenterY();
  // With a unit of 20, the second centre must lie less than 40 below the first and less than 10 to
  // the side.
  return drop > 0 && drop < 2 * unit && std::abs(dots[0].CenterX() - dots[1].CenterX()) < unit >> 1;
}

int GlobalPreproc::ResizePntData(InkView ink, ByteInk& out) {
  out.clear();
  if (ink.empty()) return Fail(kErrGeneral, "lobalPreproc::ResizePntData", -1);

  // No mark is a point, whatever its y: each is written as a stroke end, so none widens the box.
  const RectHcr box = BoxOf(BeforeInkEnd(ink));
  // The lower limit keeps small ink at its own size, as the factor is then one, and keeps the
  // divisor from being zero.
  const int side = std::max({box.Width(), box.Height(), kMaxByteCoordinate});
  // The clamp is for pairs behind the end of the ink, which may lie outside the box.
  const auto scale = [side](int offset) {
    return static_cast<uint8_t>(std::clamp(offset, 0, side) * kMaxByteCoordinate / side);
  };
  out.reserve(ink.size() + 1);
  for (const Point pair : ink) {
    out.push_back(IsMark(pair) ? kByteStrokeEnd
                               : BytePoint{scale(pair.x - box.MinX), scale(pair.y - box.MinY)});
  }
  out.push_back(kByteInkEnd);
  return kOk;
}

void GlobalPreproc::convertedToSystemReservedEncoding(char16_t& code) {
  constexpr std::u16string_view kPictures = u"☆⌾♡☺";
  constexpr char16_t kFirstPrivateCode = 0xF892;
  // The position in the list is the offset of the code: the second picture becomes 0xF893.
  if (const size_t at = kPictures.find(code); at != std::u16string_view::npos) {
    code = static_cast<char16_t>(kFirstPrivateCode + at);
  }
}

}  // namespace HWR

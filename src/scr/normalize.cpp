/*
 * Copies the pairs of one character into a record, turns them if asked, scales them to the grid
 * and then evens out their density. The density of each axis is measured from the scaled segments,
 * smoothed, and summed up into a map from old to new coordinates. The steps depend on their order:
 * rotation and scaling move the points to the origin, and only scaled coordinates are small enough
 * to index the profiles.
 */
#include "scr/normalize.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/error.h"
#include "core/numeric.h"
#include "scr/library.h"

namespace HWR::SCRPreproc {
namespace {

using scr::DensityProfile;
using scr::kGridMax;
using scr::kGridSide;

constexpr FunctionName kName = "SCRPreproc::NormalizeOnlineCharacter";
constexpr int kWorkSize = 391;

// By whole degrees, in 16.16 fixed point.
constexpr int kOne = 1 << 16;
constexpr std::array<int32_t, scr::kMaxSlant + 1> kCosine = {
    65536, 65526, 65496, 65446, 65376, 65287, 65177, 65048, 64898, 64729, 64540, 64332, 64104,
    63856, 63589, 63303, 62997, 62672, 62328, 61966, 61584, 61183, 60764, 60326, 59870, 59396,
    58903, 58393, 57865, 57319, 56756, 56175, 55578, 54963, 54332, 53684, 53020, 52339, 51643,
    50931, 50203, 49461, 48703, 47930, 47143, 46341, 45525, 44695, 43852, 42995, 42126};
constexpr std::array<int32_t, scr::kMaxSlant + 1> kSine = {
    0,     1144,  2287,  3430,  4572,  5712,  6850,  7987,  9121,  10252, 11380, 12505, 13626,
    14742, 15855, 16962, 18064, 19161, 20252, 21336, 22415, 23486, 24550, 25607, 26656, 27697,
    28729, 29753, 30767, 31772, 32768, 33754, 34729, 35693, 36647, 37590, 38521, 39441, 40348,
    41243, 42126, 42995, 43852, 44695, 45525, 46341, 47143, 47930, 48703, 49461, 50203};

// Gives blank bins some weight, so that empty stretches shrink but do not vanish from the map.
constexpr uint32_t kEmptyDensity = 6;
constexpr uint32_t kLineDensity = 5;  // for each unit of a segment's longer extent
constexpr uint32_t kPeakDensity = 240;
// These weights sum to 47 and the narrow ones to 46, so a bin spreads nearly the same total over
// 11 bins or over 9.
constexpr uint32_t kPeakKernel[] = {4, 4, 4, 4, 5, 5, 5, 4, 4, 4, 4};
constexpr uint32_t kNarrowKernel[] = {2, 4, 4, 8, 10, 8, 4, 4, 2};

// Keeps every n-th pair and the marks. Returns what is left.
ByteInkView Thin(std::span<BytePoint> ink) {
  // Rounds up: 2,500 pairs give (2,500 + 1,023) / 1,024 = 3, so every third is kept. Writing in
  // place works because the write position never passes the read position.
  const size_t step = (ink.size() + scr::kMaxCharPoints - 1) / scr::kMaxCharPoints;
  size_t kept = 0;
  for (size_t i = 0; i < ink.size(); ++i) {
    const BytePoint pair = ink[i];
    // A mark that falls between the steps is kept too, lest two strokes join. It is dropped when
    // the last pair kept is already a mark, since the stroke then has no points left.
    const bool closesStroke = pair == kByteStrokeEnd && kept > 0 && ink[kept - 1] != kByteStrokeEnd;
    if (i % step == 0 || closesStroke || pair == kByteInkEnd) ink[kept++] = pair;
    if (pair == kByteInkEnd) break;
  }
  return ink.first(kept);
}

// Stores the strokes without repeated points. False when there is none, or the last is left open.
bool PrepareOnlineData(ByteInkView ink, KQW_ONLINE_CHAR_DATA& record) {
  // The entry at strokeStart[strokeNum] is the start of the open stroke, so a stroke is open once
  // points lie beyond it. This relies on a zeroed record. Closing an empty stroke does nothing,
  // which drops strokes without points.
  const auto inStroke = [&] { return record.pointNum > record.strokeStart[record.strokeNum]; };
  const auto closeStroke = [&] {
    if (inStroke()) record.strokeStart[++record.strokeNum] = record.pointNum;
  };

  for (const BytePoint pair : ink) {
    if (pair == kByteStrokeEnd || pair == kByteInkEnd) {
      closeStroke();
      if (pair == kByteInkEnd || record.strokeNum == scr::kMaxCharStrokes) break;
    } else if (!inStroke() || pair != record.PointAt(record.pointNum - 1)) {
      record.pointX[record.pointNum] = pair.x;
      record.pointY[record.pointNum] = pair.y;
      if (++record.pointNum == scr::kMaxCharPoints) {
        // At the point limit the stroke is closed early, so that cut ink still counts as complete.
        closeStroke();
        break;
      }
    }
  }
  return record.strokeNum > 0 && !inStroke();
}

// Makes the smallest coordinate 0 and returns the largest.
int MoveToOrigin(std::span<uint8_t> values) {
  // The values must not be empty. A record with a closed stroke has at least one point, so this
  // holds after PrepareOnlineData.
  const auto [low, high] = std::ranges::minmax(values);
  for (uint8_t& value : values) value -= low;
  return high - low;
}

// Turns the points about the centre of their box. What leaves the box is pressed onto its edge.
void Rotate(std::span<uint8_t> xs, std::span<uint8_t> ys, int slant) {
  const int width = MoveToOrigin(xs);
  const int height = MoveToOrigin(ys);
  const int cosine = kCosine[std::abs(slant)];
  const int sine = slant < 0 ? -kSine[-slant] : kSine[slant];
  // The offsets keep the centre of the box in place, and the added half turns the later shift into
  // rounding. In a box 100 by 100 turned by 30 degrees, offsetX is 2,110,168: the centre (50, 50)
  // keeps x = 50, while the corner (100, 0) reaches 118 and is pressed back to 100.
  const int offsetX = (width * kOne - cosine * width + sine * height) / 2 + kOne / 2;
  const int offsetY = (height * kOne - cosine * height - sine * width) / 2 + kOne / 2;

  for (size_t i = 0; i < xs.size(); ++i) {
    // Both old coordinates are saved first, since each new one needs both.
    const int x = xs[i];
    const int y = ys[i];
    xs[i] = static_cast<uint8_t>(std::clamp((cosine * x - sine * y + offsetX) >> 16, 0, width));
    ys[i] = static_cast<uint8_t>(std::clamp((sine * x + cosine * y + offsetY) >> 16, 0, height));
  }
}

// Fills the grid along one axis, unless the character is so thin that way that it must stay thin.
void Stretch(std::span<uint8_t> values, int extent, int otherExtent) {
  // With an extent of 10 against 50, the divisor is 49 and the largest value 9 lands on 11, so the
  // character stays thin. Against 40 the axis is filled: 9 * 64 / 9 = 64. The lower bound of 1
  // below avoids a division by zero for a single point.
  const int scale = otherExtent > 4 * extent ? otherExtent : extent;
  const int divisor = std::max(scale - 1, 1);
  for (uint8_t& value : values) value = static_cast<uint8_t>(value * kGridMax / divisor);
}

void ScaleToGrid(std::span<uint8_t> xs, std::span<uint8_t> ys) {
  // One more than the distance, because an extent counts the positions covered.
  const int width = MoveToOrigin(xs) + 1;
  const int height = MoveToOrigin(ys) + 1;
  Stretch(xs, width, height);
  Stretch(ys, height, width);
}

// Spreads a segment's weight, which is about the same on both axes, over the bins that it crosses.
void AddSegment(DensityProfile& profile, int from, int to, int longerExtent) {
  const int extent = std::abs(to - from) + 1;
  // The factor 64 keeps fractions until the final rounding. A segment covering 10 columns and 5
  // rows adds 5 to each column and 10 to each row, 50 on either axis.
  const uint32_t weight = (longerExtent * 64 / extent * kLineDensity + 32) / 64;
  for (uint32_t& bin : std::span(profile).subspan(std::min(from, to), extent)) bin += weight;
}

void MeasureLineDensity(const KQW_ONLINE_CHAR_DATA& record, DensityProfile& profileX,
                        DensityProfile& profileY) {
  profileX.fill(kEmptyDensity);
  profileY.fill(kEmptyDensity);
  for (int stroke = 0; stroke < record.strokeNum; ++stroke) {
    // Starts at the second point of the stroke, so no segment links two strokes, and a stroke of
    // one point adds nothing.
    for (int i = record.strokeStart[stroke] + 1; i < record.strokeStart[stroke + 1]; ++i) {
      const BytePoint from = record.PointAt(i - 1);
      const BytePoint to = record.PointAt(i);
      // Turning and scaling can bring different points together, so repeats can occur again here.
      if (from == to) continue;
      const int longerExtent = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) + 1;
      AddSegment(profileX, from.x, to.x, longerExtent);
      AddSegment(profileY, from.y, to.y, longerExtent);
    }
  }
}

// Taps that fall off the grid are lost, which thins the margins.
DensityProfile SmoothLineDensity(const DensityProfile& profile) {
  using Kernel = std::span<const uint32_t>;
  DensityProfile smooth{};
  for (int bin = 0; bin < kGridSide; ++bin) {
    // The kernel depends on the bin that gives, not on those that receive. Bin 0 with the narrow
    // kernel keeps 10 + 8 + 4 + 4 + 2 = 28 of its 46 shares.
    const Kernel kernel = profile[bin] > kPeakDensity ? Kernel(kPeakKernel) : Kernel(kNarrowKernel);
    const int reach = static_cast<int>(kernel.size()) / 2;
    for (int to = std::max(bin - reach, 0); to <= std::min(bin + reach, kGridMax); ++to) {
      smooth[to] += profile[bin] * kernel[to - bin + reach];
    }
  }
  return smooth;
}

// A coordinate moves to the share of the total density found up to and including its bin. If bins
// 0 to 9 hold half of it, bin 9 maps to 32, and those ten bins get half the grid. The sums never
// fall, so points keep their order along the axis. Values must be at most 64 to index the map.
void Equalize(const DensityProfile& profile, std::span<uint8_t> values) {
  const uint64_t total = std::accumulate(profile.begin(), profile.end(), uint64_t{0});
  std::array<uint8_t, kGridSide> map;
  uint64_t sum = 0;
  for (int bin = 0; bin < kGridSide; ++bin) {
    sum += profile[bin];
    map[bin] = static_cast<uint8_t>(DivOrZero(sum * kGridMax, total));
  }
  // The share of the first bin can already exceed 0, so both ends are pinned to the edges of the
  // grid.
  map.front() = 0;
  map.back() = kGridMax;
  for (uint8_t& value : values) value = map[value];
}

int RefuseInk(int code) {
  RecordError(code, "PrepareOnlineData");
  return Fail(kErrGeneral, kName, -20);
}

}  // namespace

int NormalizeOnlineCharacter(std::span<BytePoint> ink, int slant, KQW_ONLINE_CHAR_DATA& record,
                             int64_t workSize) {
  if (ink.empty() || !InRange(slant, -scr::kMaxSlant, scr::kMaxSlant)) {
    return RefuseInk(kErrMissing);
  }

  record = {};
  const bool tooLong = ink.size() > scr::kMaxCharPoints && slant == 0;
  if (!PrepareOnlineData(tooLong ? Thin(ink) : ink, record)) return RefuseInk(kErrGeneral);

  const auto xs = std::span(record.pointX).first(record.pointNum);
  const auto ys = std::span(record.pointY).first(record.pointNum);
  if (slant != 0) Rotate(xs, ys, slant);
  ScaleToGrid(xs, ys);
  record.width = record.height = kGridSide;

  // Tested only now, so unusable ink is reported first, and on this failure the record already
  // holds scaled points.
  if (workSize < kWorkSize) return Fail(kErrGeneral, kName, -40);
  DensityProfile profileX;
  DensityProfile profileY;
  MeasureLineDensity(record, profileX, profileY);
  // Both profiles are complete before any point moves, as measuring reads both coordinates.
  NormalizeOnlineCharacterValues(SmoothLineDensity(profileX), SmoothLineDensity(profileY), xs, ys);
  return scr::kDone;
}

void NormalizeOnlineCharacterValues(const DensityProfile& profileX, const DensityProfile& profileY,
                                    std::span<uint8_t> pointX, std::span<uint8_t> pointY) {
  Equalize(profileX, pointX);
  Equalize(profileY, pointY);
}

}  // namespace HWR::SCRPreproc

/*
 * Gives each point four sums that tell how much of the ink near its column runs in each direction.
 * The strokes are drawn into an image, each ink pixel gets a packed byte of counts looked up from
 * its neighbours, and the ink pixels are then listed column by column. That work is done once for
 * the line, after which a point only adds up the columns near its x. Strokes of a single point
 * draw nothing and leave their frames as they were.
 */
#include "eur/decoder/features/directional_elements.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace HWR::HMMFeature {
namespace {

constexpr int kDirections = 4;
using DirectionSums = std::array<int32_t, kDirections>;

// Bit by bit of a neighbour code. The models were trained with the lower right neighbour tested
// twice and the upper right one never.
constexpr struct {
  // y grows down the page, so {0, 1} is the pixel below.
  int dx, dy;
} kNeighbours[] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, 1}, {0, -1}, {-1, -1}};

// For each neighbour code, the counts of horizontal, rising, vertical and falling.
constexpr std::string_view kDirectionCounts =
    "0000 0000 0000 0000 0000 0000 0000 0000 0000 2002 0000 1001 0000 1001 0000 1001 "
    "0000 4000 2200 2000 0000 2000 1100 2000 0000 2000 1100 2000 0000 2000 1100 2000 "
    "0000 2200 0400 0200 0220 0110 0200 0000 0000 1100 0200 0000 0110 0000 0200 0000 "
    "0000 2000 0200 0000 0110 0000 0200 0000 0000 0000 0200 0000 0110 0000 0200 0000 "
    "0000 0000 0220 0110 0040 0020 0020 0020 0022 0011 0110 0000 0020 0000 0000 0000 "
    "0000 2000 0110 0000 0020 0000 0000 0000 0011 0000 0110 0000 0020 0000 0000 0000 "
    "0000 1100 0200 0200 0020 0000 0000 0000 0011 0000 0000 0000 0020 0000 0000 0000 "
    "0000 2000 0000 0000 0020 0000 0000 0000 0011 0000 0000 0000 0020 0000 0000 0000 "
    "0000 0000 0000 0000 0022 0011 0011 0011 0004 0002 0002 0002 0002 0002 0002 0002 "
    "2002 2000 1001 0000 0011 0000 0000 0000 0002 0000 0000 0000 0000 0000 0000 0000 "
    "0000 1100 0200 0200 0011 0000 0000 0000 0002 0000 0000 0000 0000 0000 0000 0000 "
    "1001 2000 0000 0000 0011 0000 0000 0000 0002 0000 0000 0000 0000 0000 0000 0000 "
    "0000 0000 0110 0110 0020 0020 0020 0020 0002 0000 0000 0000 0000 0000 0000 0000 "
    "1001 2000 0000 0000 0000 0000 0000 0000 0002 0000 0000 0000 0000 0000 0000 0000 "
    "0000 1100 0200 0200 0000 0000 0000 0000 0002 0000 0000 0000 0000 0000 0000 0000 "
    "1001 2000 0000 0000 0000 0000 0000 0000 0002 0000 0000 0000 0000 0000 0000 0000 ";
// An entry is four digits and a space, so the entry of a code starts at five times the code.
static_assert(kDirectionCounts.size() == 256 * (kDirections + 1));

// Code 17, with ink to the left and right, reads 4000. The 4 is cut to 3 to fit two bits, which
// makes the byte 3. The table holds no digit 3, so AddCounts can turn a 3 back into 4 without
// loss.
uint8_t PackedCounts(int neighbourCode) {
  int packed = 0;
  for (int direction = 0; direction < kDirections; ++direction) {
    const int count = kDirectionCounts[neighbourCode * (kDirections + 1) + direction] - '0';
    packed |= std::min(count, 3) << (2 * direction);
  }
  return static_cast<uint8_t>(packed);
}

void DrawStep(Point from, Point to, int radius, LineImage& image) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  const int length = std::max(std::abs(dx), std::abs(dy));
  // Takes one step for each pixel along the longer axis, so the line has no gaps: from (0, 0) to
  // (5, 2), y runs 0, 0, 0, 1, 1, 2. The 64-bit index keeps the products from overflowing.
  for (int64_t i = 0; i <= length; ++i) {
    const int x = from.x + static_cast<int>(DivOrZero(i * dx, length));
    const int y = from.y + static_cast<int>(DivOrZero(i * dy, length));
    for (int penX = x - radius; penX <= x + radius; ++penX) {
      // Raise ignores pixels outside the image, so the pen needs no clipping here.
      for (int penY = y - radius; penY <= y + radius; ++penY) image.Raise(penX, penY, 1);
    }
  }
}

// An ink pixel and the directions through it.
struct Element {
  int y;
  uint8_t packedCounts;
};
using ElementColumns = std::vector<std::vector<Element>>;

ElementColumns ElementsOf(const LineImage& ink) {
  const LineImage directions = GetDEF4Feature(ink, 1);
  ElementColumns columns(static_cast<size_t>(ink.Width()));
  for (int x = 0; x < ink.Width(); ++x) {
    const auto pixels = ink.Column(x);
    for (int y = 0; y < ink.Height(); ++y) {
      // Pixels are added from the top down, so the front and back of a column are its topmost and
      // lowest ink. SumsAround relies on this order.
      if (pixels[y] != 0) columns[x].push_back({y, directions.At(x, y)});
    }
  }
  return columns;
}

void AddCounts(const ElementColumns& columns, const RectHcr& window, DirectionSums& sums) {
  const int right = std::min(window.MaxX, static_cast<int>(columns.size()) - 1);
  for (int x = std::max(window.MinX, 0); x <= right; ++x) {
    for (const Element& element : columns[x]) {
      if (!InRange(element.y, window.MinY, window.MaxY)) continue;
      for (int direction = 0; direction < kDirections; ++direction) {
        const int count = (element.packedCounts >> (2 * direction)) & 3;
        sums[direction] += count == 3 ? 4 : count;
      }
    }
  }
}

// The ink of the eight columns around `x` counts twice, and that within half their size once.
DirectionSums SumsAround(const ElementColumns& columns, int x) {
  RectHcr band;
  // Around x = 50 the band is 46 to 53. Near the left edge it shifts to keep eight columns, 0 to 7
  // for x = 2; near the right edge it is cut short.
  band.MinX = std::max(x - 4, 0);
  band.MaxX = std::min(band.MinX + 7, static_cast<int>(columns.size()) - 1);
  for (int column = band.MinX; column <= band.MaxX; ++column) {
    if (columns[column].empty()) continue;
    band.MinY = std::min(band.MinY, columns[column].front().y);
    band.MaxY = std::max(band.MaxY, columns[column].back().y);
  }
  DirectionSums sums{};
  // Ink that lies in a single row gives four zeros, however long it is.
  if (band.MinY >= band.MaxY) return sums;

  const int marginX = std::max(1, (band.Width() + 1) / 2);
  const int marginY = (band.Height() + 1) / 2;
  AddCounts(columns, band, sums);
  // AddCounts clips the columns, so the margins may reach past the image.
  AddCounts(columns,
            {band.MinX - marginX, band.MaxX + marginX, band.MinY - marginY, band.MaxY + marginY},
            sums);
  return sums;
}

}  // namespace

void GetBinaryBitmap(int thickness, InkView points, LineImage& image) {
  for (const Stroke stroke : Strokes(points)) {
    for (size_t i = 1; i < stroke.size(); ++i) {
      // The radius is rounded down, so thickness 1 and 2 both draw single pixels and 3 draws
      // squares of 3 x 3.
      DrawStep(stroke[i - 1], stroke[i], (thickness - 1) >> 1, image);
    }
  }
}

LineImage GetDEF4Feature(const LineImage& ink, int threshold) {
  LineImage directions(ink.Width(), ink.Height());
  for (int x = 0; x < ink.Width(); ++x) {
    const auto pixels = ink.Column(x);
    for (int y = 0; y < ink.Height(); ++y) {
      if (pixels[y] < threshold) continue;
      int code = 0;
      for (int bit = 0; const auto& [dx, dy] : kNeighbours) {
        // Bits 3 and 5 test the same pixel, so a lone lower right neighbour gives 8 + 32 = 40.
        // Neighbours beyond the edge read as 0 and count as no ink.
        code |= (ink.At(x + dx, y + dy) >= threshold) << bit++;
      }
      directions.Raise(x, y, PackedCounts(code));
    }
  }
  return directions;
}

void ExtractFeatDEF7(InkView points, const stBaselineHcr& baseline, std::span<RawFrame> frames) {
  LineImage ink(baseline);
  GetBinaryBitmap(1, points, ink);
  const ElementColumns columns = ElementsOf(ink);
  for (const FramedStroke& stroke : FramedStrokes(points, frames)) {
    for (size_t i = 0; i < stroke.points.size(); ++i) {
      Put(stroke.frames[i], kElementDim, SumsAround(columns, stroke.points[i].x));
    }
  }
}

}  // namespace HWR::HMMFeature

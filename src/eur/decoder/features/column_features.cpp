/*
 * Computes nine values for each ink point from the column of pixels that it stands in. The
 * reference ink is drawn into a gray image, every column of that image is measured once, and each
 * point then looks up its column and the two beside it by x. So the points only choose columns;
 * the shape that is measured comes from the reference alone.
 */
#include "eur/decoder/features/column_features.h"

#include <algorithm>

#include "core/error.h"
#include "eur/decoder/features/line_image.h"

namespace HWR::HMMFeature {
namespace {

constexpr int kMaxRight = 4096;
constexpr int kMaxBottom = 256;

constexpr int kPenRadius = 2;
constexpr uint8_t kPen[5][5] = {{0, 0, 32, 0, 0},
                                {0, 64, 96, 64, 0},
                                {32, 96, 128, 96, 32},
                                {0, 64, 96, 64, 0},
                                {0, 0, 32, 0, 0}};

bool Shade(InkView reference, LineImage& gray) {
  for (const Stroke stroke : Strokes(reference)) {
    if (stroke.size() < 2) continue;
    for (const Point point : stroke) {
      if (!gray.Contains(point.x, point.y)) return false;
      // At a border the pen reaches up to two pixels past the image, as only the point itself has
      // been checked.
      for (int dx = -kPenRadius; dx <= kPenRadius; ++dx) {
        for (int dy = -kPenRadius; dy <= kPenRadius; ++dy) {
          gray.Raise(point.x + dx, point.y + dy, kPen[dx + kPenRadius][dy + kPenRadius]);
        }
      }
    }
  }
  return true;
}

// The rounded mean of a pixel and those of its neighbours that lie in the image.
int SmoothedAt(const LineImage& gray, int x, int y) {
  int sum = 0;
  int count = 0;
  for (int column = x - 1; column <= x + 1; ++column) {
    for (int row = y - 1; row <= y + 1; ++row) {
      sum += gray.At(column, row);
      count += gray.Contains(column, row);
    }
  }
  // Half the count is added to round: nine pixels with a sum of 410 give 414 / 9 = 46. In a corner
  // the count is 4.
  return (sum + count / 2) / count;
}

struct Column {
  int inkPixels = 0;
  int runs = 0;
  int top = 0;  // the last row when there is no ink
  int bottom = 0;
  int32_t mass = 0;  // the sum of the gray values
  int32_t firstMoment = 0;
  int32_t secondMoment = 0;
  int grayAtTop = 0;
  int grayAtBottom = 0;
};

// Rows holding 0, 32, 64, 0, 96 give 3 ink pixels, 2 runs, top 1, bottom 4, mass 192 and a first
// moment of 32 + 128 + 384 = 544. Without ink, top stays at the last row and bottom at 0.
Column MeasureColumn(const LineImage& gray, int x) {
  Column column{.top = gray.Height() - 1};
  const auto pixels = gray.Column(x);
  for (int y = 0; y < gray.Height(); ++y) {
    if (pixels[y] == 0) continue;
    ++column.inkPixels;
    if (y == 0 || pixels[y - 1] == 0) ++column.runs;
    column.top = std::min(column.top, y);
    column.bottom = y;
    column.mass += pixels[y];
    column.firstMoment += y * pixels[y];
    column.secondMoment += y * y * pixels[y];
  }
  column.grayAtTop = SmoothedAt(gray, x, column.top);
  column.grayAtBottom = SmoothedAt(gray, x, column.bottom);
  return column;
}

std::array<int32_t, 9> FeaturesAt(std::span<const Column> columns, int height, int x) {
  const int width = static_cast<int>(columns.size());
  // A point past the right edge uses the last column. In the first and last columns the missing
  // neighbour is the column itself.
  x = std::min(x, width - 1);
  const Column& column = columns[x];
  const Column& left = columns[std::max(x - 1, 0)];
  const Column& right = columns[std::min(x + 1, width - 1)];
  // Multiplying first keeps precision: a mass of 192 in a width of 100 gives 19. DivOrZero()
  // matters for a column without ink in an image two rows high, where 0 - 1 + 1 is 0.
  return {column.mass * 10 / width,
          column.firstMoment / height,
          column.secondMoment / height / height,
          column.runs,
          DivOrZero(column.inkPixels * 100, column.bottom - column.top + 1),
          column.top,
          column.bottom,
          right.grayAtTop - left.grayAtTop,
          right.grayAtBottom - left.grayAtBottom};
}

}  // namespace

int ExtractFeatColumn(InkView points, InkView reference, const stBaselineHcr& baseline,
                      std::span<RawFrame> frames) {
  if (baseline.top != 0 || baseline.left != 0 || !InRange(baseline.right, 2, kMaxRight) ||
      !InRange(baseline.bottom, 2, kMaxBottom)) {
    return Fail(kErrColumnFeatures, "HMMFeature::HmmExtractFeatColumn", kErrLineGeometry);
  }
  LineImage gray(baseline);
  if (!Shade(reference, gray)) return kErrGeneral;

  std::vector<Column> columns;
  columns.reserve(static_cast<size_t>(gray.Width()));
  for (int x = 0; x < gray.Width(); ++x) columns.push_back(MeasureColumn(gray, x));

  for (const FramedStroke& stroke : FramedStrokes(points, frames)) {
    for (size_t i = 0; i < stroke.points.size(); ++i) {
      Put(stroke.frames[i], kColumnDim, FeaturesAt(columns, gray.Height(), stroke.points[i].x));
    }
  }
  return kOk;
}

}  // namespace HWR::HMMFeature

#include "eur/frontend/trajectory/direction_norm.h"

#include <algorithm>
#include <vector>

#include "core/error.h"
#include "eur/frontend/trajectory/extremes.h"
#include "eur/frontend/trajectory/geometry.h"

namespace HWR {
namespace {

using namespace frontend;

// A stretch on which the pen moves down, and the point at which it ends.
struct DownStrokeSeg {
  RectHcr box;
  Point foot;
};
using Descents = std::vector<DownStrokeSeg>;

// What the descents say about the line.
struct Evidence {
  int coreHeight = 0;
  Descents support{};  // those to fit the base line to; none when the line is to stay as it is
};

int MeanTop(const Descents& descents, int64_t divisor) {
  int64_t sum = 0;
  for (const DownStrokeSeg& descent : descents) sum += descent.box.MinY;
  return static_cast<int>(sum / divisor);
}

int MeanHeight(const Descents& descents, int64_t divisor) {
  int64_t sum = 0;
  for (const DownStrokeSeg& descent : descents) sum += descent.box.MaxY;
  return static_cast<int>(sum / divisor) - MeanTop(descents, divisor);
}

int MeanHeight(const Descents& descents) { return MeanHeight(descents, std::ssize(descents)); }

// For too few descents: their mean height, unless the ink dwarfs it.
int GuessCoreHeight(const Descents& descents, int inkHeight) {
  if (descents.empty()) return inkHeight;
  const int height = MeanHeight(descents);
  return inkHeight < 6 * height ? height : inkHeight;
}

Descents OfUsualHeight(Descents descents, int height, int leastTenths, int mostTenths) {
  std::erase_if(descents, [=](const DownStrokeSeg& descent) {
    return !InRange(10 * descent.box.Height(), leastTenths * height, mostTenths * height);
  });
  return descents;
}

// Which of those taken before it a descent is held against.
enum class Earlier { kEveryOneTaken, kLastTaken };

// Leaves out those that end high above a close neighbour, as accents do.
Descents WithoutRaised(const Descents& descents, int height, Earlier earlier) {
  Descents taken;
  for (size_t i = 0; i < descents.size(); ++i) {
    const RectHcr& box = descents[i].box;
    const auto floatsAbove = [&](const DownStrokeSeg& other) {
      return other.box.MaxY > box.MaxY + height &&
             PreprocHMM::GetRectXDist(box, other.box) < height;
    };
    const bool raised = earlier == Earlier::kLastTaken ? !taken.empty() && floatsAbove(taken.back())
                                                       : std::ranges::any_of(taken, floatsAbove);
    if (raised || (i + 1 < descents.size() && floatsAbove(descents[i + 1]))) continue;
    taken.push_back(descents[i]);
  }
  return taken;
}

Evidence WeighTurningPoints(const std::vector<ExtremePair>& pairs, int inkHeight) {
  Descents all;
  for (const auto& [upper, lower] : pairs) {
    // MinX is the upper point's even where that is the larger one.
    all.push_back({{upper.x, lower.x, upper.y, lower.y}, lower});
  }
  if (all.size() < 5) return {GuessCoreHeight(all, inkHeight)};

  const int roughHeight = MeanHeight(all);
  const Descents kept = OfUsualHeight(all, roughHeight, 4, 13);
  if (kept.empty()) return {roughHeight};

  const int keptHeight = MeanHeight(kept, std::ssize(all));  // by all of them, as in training
  const Descents accepted = WithoutRaised(kept, keptHeight, Earlier::kEveryOneTaken);
  if (accepted.empty()) return {keptHeight};
  return {MeanHeight(accepted), accepted.size() >= 6 ? accepted : Descents()};
}

// A run of points that never rises; lifting the pen does not end it.
Descents FindDownStrokes(const LineInk& line, int inkHeight) {
  constexpr size_t kMaxDownStrokes = 512;
  const int leastDrop = std::max((inkHeight + 1) / 10, 10);

  Descents found;
  RectHcr run;
  int runPoints = 0;
  Point previous = line.strokes.front().points.front();
  const auto endRun = [&] {
    if (runPoints >= 5 && run.Height() > leastDrop && found.size() < kMaxDownStrokes) {
      found.push_back({run, previous});
    }
    run = {};
    runPoints = 0;
  };
  for (const LineStroke& stroke : line.strokes) {
    for (const Point point : stroke.points) {
      if (point.y < previous.y) {
        endRun();
      } else if (runPoints > 0 || point.y > previous.y) {
        run.Include(previous);
        run.Include(point);
        runPoints = std::max(runPoints, 1) + 1;
      }
      previous = point;
    }
  }
  endRun();
  return found;
}

Evidence WeighDownStrokes(const Descents& all, int inkHeight, int leastCount) {
  if (all.empty() || std::ssize(all) < leastCount) return {GuessCoreHeight(all, inkHeight)};

  const int roughHeight = MeanHeight(all);
  const Descents kept = OfUsualHeight(all, roughHeight, 3, 14);
  if (kept.empty()) return {roughHeight};

  const int keptHeight = MeanHeight(kept);
  const Descents taken = WithoutRaised(kept, keptHeight, Earlier::kLastTaken);
  if (taken.empty()) return {keptHeight};
  return {MeanHeight(taken), std::ssize(taken) > leastCount + 1 ? taken : Descents()};
}

// Turns the fitted line level. It also enlarges a little, which the later scaling undoes.
struct Rotation {
  FittedLine fit;

  WidePoint operator()(Point p) const {
    return {p.x + p.y * fit.numerator / fit.denominator,
            p.y - p.x * fit.numerator / fit.denominator};
  }
};

// Nothing when the slope is implausible, or the ink would grow by a core height.
std::optional<Rotation> ChooseRotation(const LineInk& line, const Evidence& evidence,
                                       int inkHeight) {
  if (evidence.support.empty()) return std::nullopt;
  std::vector<Point> feet;
  for (const DownStrokeSeg& descent : evidence.support) feet.push_back(descent.foot);
  const FittedLine level{.intercept = MeanTop(evidence.support, std::ssize(feet))};
  const Rotation rotation{PreprocHMM::leastSqrLineFit(feet).value_or(level)};
  if (std::abs(rotation.fit.numerator) > 3 * rotation.fit.denominator) return std::nullopt;

  const WideBox box = BoundsAfter(line, rotation);
  if (box.max.y - box.min.y - inkHeight >= evidence.coreHeight) return std::nullopt;
  return rotation;
}

// The base line of a line that is not rotated is the bottom of its ink.
enum class ZeroIntercept { kIsABaseLine, kMeansBottom };

bool Level(LineInk& line, const Evidence& evidence, int inkHeight, ZeroIntercept zeroIntercept) {
  std::optional<int> baseLine;
  if (const auto rotation = ChooseRotation(line, evidence, inkHeight)) {
    const WidePoint origin = BoundsAfter(line, *rotation).min;
    if (!MapPoints(line, *rotation, origin)) return false;
    if (rotation->fit.intercept != 0 || zeroIntercept == ZeroIntercept::kIsABaseLine) {
      baseLine = static_cast<int>(rotation->fit.intercept - origin.y);
    }
  }
  const RectHcr box = line.Bounds();
  line.baseline = {.bottom = box.MaxY, .right = box.MaxX, .baseLine = baseLine.value_or(box.MaxY)};
  line.baseline.upperLine = line.baseline.baseLine - evidence.coreHeight;
  return true;
}

}  // namespace

std::optional<FittedLine> PreprocHMM::leastSqrLineFit(std::span<const Point> points) {
  if (points.size() < 2) return std::nullopt;
  WidePoint mean;
  for (const Point point : points) mean = {mean.x + point.x, mean.y + point.y};
  mean = {mean.x / std::ssize(points), mean.y / std::ssize(points)};

  FittedLine fit{.denominator = 0};
  for (const Point point : points) {
    fit.numerator += (point.x - mean.x) * (point.y - mean.y);
    fit.denominator += Square(point.x - mean.x);
  }
  if (fit.denominator == 0) return std::nullopt;

  if (std::abs(fit.numerator) > 65535) {
    const int64_t reduction = std::max<int64_t>(std::abs(fit.numerator) >> 16, 2);
    fit.numerator /= reduction;
    fit.denominator /= reduction;
  }
  fit.intercept = mean.y - DivOrZero(mean.x * fit.numerator, fit.denominator);
  return fit;
}

bool PreprocHMM::DirectionNorm(LineInk& line) {
  if (!line.strokes.empty()) {
    const int inkHeight = ShiftToOrigin(line).Height();
    const auto extremes = ExtremeKeyPntDetection(line);
    if (extremes && Level(line, WeighTurningPoints(extremes->pairs, inkHeight), inkHeight,
                          ZeroIntercept::kMeansBottom)) {
      return true;
    }
  }
  return Fail(kErrGeneral, "DirectionNormInside", false);
}

bool PreprocHMMARA::DirectionNormByDownStroke(LineInk& line, int leastCount) {
  if (line.strokes.empty()) return false;
  const int inkHeight = ShiftToOrigin(line).Height();
  const Evidence evidence =
      WeighDownStrokes(FindDownStrokes(line, inkHeight), inkHeight, leastCount);
  return Level(line, evidence, inkHeight, ZeroIntercept::kIsABaseLine);
}

}  // namespace HWR

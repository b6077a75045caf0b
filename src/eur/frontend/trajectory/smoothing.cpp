/*
 * Rebuilds each stroke from key to key. A stretch is filled with close points, fitted with a
 * Bézier piece and cut where the fit strays; each piece is then sampled into the output. If a
 * piece meets the one before it without a cusp, the samples near the join are taken back and both
 * sides are bent to a shared tangent. The smoother therefore remembers its last piece, and key
 * indices are rewritten as the output grows.
 */
#include "eur/frontend/trajectory/smoothing.h"

#include <optional>

#include "core/error.h"
#include "eur/frontend/trajectory/bezier.h"
#include "eur/frontend/trajectory/geometry.h"

namespace HWR::ReSample {
namespace {

using namespace frontend;

constexpr FunctionName kName = "ReSample::BesierInterAndResampleSmooth";
constexpr int kFitStep = 2;
constexpr int kSampleStep = 5;
constexpr int kMaxStraightLength = 10;
// A piece this long is bent only near the join.
constexpr int kLongPiece = 40;
constexpr int kMaxSmoothedPairs = 65536;

// The piece that was sampled last.
struct BesierJoinState {
  // Describes the tail of the output: `sampleCount` says how many samples a join may take back
  // from it.
  BesierPiece piece;
  int64_t length;
  int64_t sampleCount;
};

// The direction that two pieces share at their join.
class JoinTangent {
 public:
  // Nothing at a cusp, where the path turns by more than 120 degrees, or without both tangents.
  static std::optional<JoinTangent> Between(const BesierPiece& before, const BesierPiece& after) {
    // Without a distance between the two points, the unit vector would divide by 0.
    if (before[2] == before[3] || after[0] == after[1]) return std::nullopt;
    const int64_t backward = int64_t{before[2].x - before[3].x} * (after[1].x - after[0].x) +
                             int64_t{before[2].y - before[3].y} * (after[1].y - after[0].y);
    // These products outgrow 64 bits, and no two integer vectors meet at exactly 120 degrees.
    const auto overlap = static_cast<double>(std::max<int64_t>(backward, 0));
    const double lengths = static_cast<double>(SquaredDistance(before[2], before[3])) *
                           static_cast<double>(SquaredDistance(after[0], after[1]));
    // Compares squares to avoid a root: true when the reversed incoming tangent and the outgoing
    // one are less than 60 degrees apart. Turning from (10,0) to (-10,5) gives 12500 < 40000, a
    // cusp; at a right angle the overlap is 0 and the join is smoothed.
    if (lengths < 4 * overlap * overlap) return std::nullopt;

    JoinTangent tangent;
    // Unit vectors give both sides the same say whatever their length. With turns of up to 120
    // degrees their sum is about 1 long or more, so it can be divided by.
    tangent.AddUnit(before[2], before[3]);
    tangent.AddUnit(after[0], after[1]);
    return tangent;
  }

  // The end point stays and the control point keeps its distance from it; only the direction
  // changes.
  void AlignEnd(BesierPiece& piece) const {
    piece[2] = Along(piece[3], -DistanceInSixteenths(piece[2], piece[3]));
  }
  void AlignStart(BesierPiece& piece) const {
    piece[1] = Along(piece[0], DistanceInSixteenths(piece[0], piece[1]));
  }

 private:
  void AddUnit(Point from, Point to) {
    const auto sixteenths = static_cast<float>(DistanceInSixteenths(from, to));
    x_ += static_cast<float>(16 * (to.x - from.x)) / sixteenths;
    y_ += static_cast<float>(16 * (to.y - from.y)) / sixteenths;
  }

  Point Along(Point from, int sixteenths) const {
    // The length of the sum in sixteenths, to match `reach`. For a sum of (2,0) it is 32, so a
    // reach of 80 moves 80 * 2 / 32 = 5 units.
    const auto own = static_cast<float>(WideSqrt(static_cast<int>(256 * (x_ * x_ + y_ * y_))));
    const auto reach = static_cast<float>(sixteenths);
    return RoundedPoint(static_cast<float>(from.x) + reach * x_ / own,
                        static_cast<float>(from.y) + reach * y_ / own);
  }

  float x_ = 0;
  float y_ = 0;
};

// Smooths the strokes of a line one after the other.
class Smoother {
 public:
  explicit Smoother(const StopSignal& stop) : stop_(stop) {}

  int SmoothStroke(std::vector<Point>& points, std::span<KeyPnt> keys) {
    out_.clear();
    join_.reset();
    for (size_t k = 0; k < keys.size(); ++k) {
      if (stop_.IsRaised()) return kSmoothingStopped;
      // Views the old points, so these may be replaced only after the loop. Ink before the first
      // key or after the last is not carried over.
      const Stroke rest = Stroke(points).subspan(keys[k].pointIndex);
      keyPosition_ = std::ssize(out_);
      if (k + 1 == keys.size()) {
        out_.push_back(rest.front());
      } else {
        const int code = SmoothStretch(rest.first(keys[k + 1].pointIndex - keys[k].pointIndex + 1));
        if (code != kOk) return code;
      }
      // Written after the stretch, because a join may have moved the key's position and the old
      // index was needed until now.
      keys[k].pointIndex = static_cast<int32_t>(keyPosition_);
      if (finishedPairs_ + std::ssize(out_) > kMaxSmoothedPairs) return Fail(kErrResample, kName);
    }
    points = out_;
    // One more pair for the mark that ends the stroke.
    finishedPairs_ += std::ssize(out_) + 1;
    return kOk;
  }

 private:
  // Emits everything from one key up to, but without, the next.
  int SmoothStretch(Stroke stretch) {
    if (ChordParameters(stretch, parameters_) <= kMaxStraightLength) {
      if (!Interpolate(stretch, kSampleStep)) return Fail(kErrGeneral, kName);
      // The last point is left out since the next key starts with it.
      out_.insert(out_.end(), dense_.begin(), dense_.end() - 1);
      join_.reset();
      return kOk;
    }
    while (true) {
      if (const int code = Fit(stretch); code != kOk) return code;
      const std::optional<size_t> misfit = FindMisfit(stretch);
      if (!misfit) break;
      // Point `misfit` is left out and the one before it is shared: at 12, points 0 to 11 are
      // fitted again and the rest starts at 11. A misfit is at least 6, so every round moves on.
      if (const int code = Fit(stretch.first(*misfit)); code != kOk) return code;
      EmitFit();
      stretch = stretch.subspan(*misfit - 1);
    }
    EmitFit();
    return kOk;
  }

  bool Interpolate(Stroke points, int step) {
    dense_.clear();
    return LinearInterpolate(points, step, dense_);
  }

  // Sets the fit, its length and the parameters of the given points.
  int Fit(Stroke points) {
    if (!Interpolate(points, kFitStep)) return Fail(kErrGeneral, kName);
    ChordParameters(dense_, parameters_);
    fit_ = BesierFit(dense_, parameters_);
    // Must follow the fit, which needs the parameters of the dense points; the misfit search needs
    // those of the given ones.
    fitLength_ = ChordParameters(points, parameters_);
    return stop_.IsRaised() ? kSmoothingStopped : kOk;
  }

  // The point at which the fit has strayed too far from the ink, unless that is near the end.
  std::optional<size_t> FindMisfit(Stroke points) const {
    int64_t error = 0;
    for (size_t i = 1; i + 4 <= points.size(); ++i) {
      const float t = parameters_[i];
      const auto distance = static_cast<float>(RoundedDistance(points[i], BesierPoint(fit_, t)));
      const float travelled = std::trunc(t * static_cast<float>(fitLength_));
      // The error grows with distance and with the length travelled: a parameter step of 0.1, a
      // distance of 4 and 50 units travelled add about 20. The limit rises too, from 30 at point 6
      // to 100 at point 20.
      error = SaturatingCast<int64_t>((t - parameters_[i - 1]) * distance * travelled +
                                      static_cast<float>(error));
      if (i > 5 && std::cmp_greater(error, 5 * i)) return i;
    }
    return std::nullopt;
  }

  void EmitFit() {
    const auto tangent = join_ ? JoinTangent::Between(join_->piece, fit_) : std::nullopt;
    if (join_ && tangent) {
      BesierSmoothJoin(*join_, *tangent);
    } else {
      Emit(fit_, fitLength_);
    }
  }

  // `previous` is a copy because emitting overwrites `join_`.
  void BesierSmoothJoin(BesierJoinState previous, const JoinTangent& tangent) {
    int64_t restart = std::ssize(out_) - previous.sampleCount;
    if (previous.length >= kLongPiece) {
      previous.piece = BesierSplit(previous.piece, 0.7F)[1];
      previous.length = Chord(previous.piece);
      // Keeps the samples of the first 70 percent: with 50 in the output, 12 of them from this
      // piece, it cuts back to 46.
      restart = (10 * std::ssize(out_) - 3 * previous.sampleCount) / 10;
    }
    tangent.AlignEnd(previous.piece);
    out_.resize(static_cast<size_t>(restart));
    Emit(previous.piece, previous.length);
    // The key lies at the join, which the renewed samples may have shifted.
    if (restart < keyPosition_) keyPosition_ = std::ssize(out_);

    if (fitLength_ >= kLongPiece) {
      auto [head, tail] = BesierSplit(fit_, 0.3F);
      tangent.AlignStart(head);
      Emit(head, Chord(head));
      // Emitted last, so that the next join takes back samples of the tail and leaves the head
      // alone.
      Emit(tail, Chord(tail));
    } else {
      tangent.AlignStart(fit_);
      Emit(fit_, fitLength_);
    }
  }

  void Emit(const BesierPiece& piece, int64_t length) {
    BesierSample(piece, length, kSampleStep, out_);
    join_ = {piece, length, length / kSampleStep};
  }

  static int Chord(const BesierPiece& piece) { return RoundedDistance(piece[0], piece[3]); }

  const StopSignal& stop_;
  int64_t finishedPairs_ = 0;

  // Of the current stroke.
  std::vector<Point> out_;
  int64_t keyPosition_ = 0;
  std::optional<BesierJoinState> join_;  // empty at the start and after a straight stretch

  // Of the current fit.
  BesierPiece fit_{};
  int64_t fitLength_ = 0;
  std::vector<float> parameters_;
  std::vector<Point> dense_;
};

}  // namespace

int BesierInterAndResampleSmooth(LineInk& line, KeyPoints& keys, const StopSignal& stop) {
  if (line.PairCount() < 4) return kOk;
  if (keys.empty()) line.strokes.clear();

  Smoother smoother(stop);
  for (auto first = keys.begin(); first != keys.end();) {
    // Keys must be grouped by stroke, with rising point indices. A stroke without keys is left as
    // it is, provided that the line has some.
    const int stroke = first->strokeIndex;
    const auto last = std::find_if(first, keys.end(),
                                   [=](const KeyPnt& key) { return key.strokeIndex != stroke; });
    const int code = smoother.SmoothStroke(line.strokes[stroke].points, {first, last});
    if (code != kOk) return code;
    first = last;
  }
  return kOk;
}

}  // namespace HWR::ReSample

// Finds stray strokes in two rounds: suspect generously, then acquit every suspect that lies near
// enough to the rest of the ink.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/dot_rows.h"
#include "engine/noise.h"

namespace HWR {
namespace {

// The least vertical distances to the strokes above and below; negative unless all of them are
// clear on that side.
struct Clearance {
  bool hasNeighbour = false;
  int below = 65535;
  int above = 65535;
};

struct MeasuredStroke {
  RectHcr box;
  int pointNum = 0;
  bool isNoise = false;
  std::optional<Clearance> clearance;  // measured at first need

  int Width() const { return box.Width() + 1; }
  int Height() const { return box.Height() + 1; }
};

int getHorRectDist(const RectHcr& a, const RectHcr& b) {
  return std::min(std::abs(a.MaxX - b.MinX), std::abs(a.MinX - b.MaxX));
}

int getVetRectDist(const RectHcr& a, const RectHcr& b) { return std::abs(a.MinY - b.MaxY); }

int getMaxWidOrHei(const RectHcr& a, const RectHcr& b) {
  return std::max({a.Width(), a.Height(), b.Width(), b.Height()}) + 1;
}

class NoiseClassifierImpl {
 public:
  NoiseClassifierImpl(InkView ink, int unit, int dotSize) : unit_(unit), dotSize_(dotSize) {
    for (const Stroke stroke : Strokes(ink)) {
      strokes_.push_back({BoxOf(stroke), static_cast<int>(stroke.size())});
      maxStrokeHeight_ = std::max(maxStrokeHeight_, strokes_.back().Height());
    }
  }

  std::vector<int> Classify() {
    if (StrokeNum() < 3) return {};
    SuspectSmallEnds();
    checkStrokesInMiddle();
    if (NoiseList().empty()) return {};

    SuspectTapsAndBoxTheRest();
    return detectNoiseStrokesInTheMiddle() ? NoiseList() : std::vector<int>();
  }

 private:
  int StrokeNum() const { return static_cast<int>(strokes_.size()); }

  std::vector<int> NoiseList() const {
    std::vector<int> list;
    for (int i = 0; i < StrokeNum(); ++i) {
      if (strokes_[i].isNoise) list.push_back(i);
    }
    return list;
  }

  bool IsSmall(int i) const {
    return strokes_[i].Height() <= dotSize_ && strokes_[i].Width() <= dotSize_;
  }

  // The pen touching down before the writing, and after it.
  void SuspectSmallEnds() {
    first_ = 0;
    while (first_ < StrokeNum() - 1 && IsSmall(first_)) strokes_[first_++].isNoise = true;
    last_ = StrokeNum() - 1;
    while (last_ >= first_ && IsSmall(last_)) strokes_[last_--].isNoise = true;
  }

  void checkStrokesInMiddle() {
    while (SuspectFarApartPairs()) {
    }
    SuspectLongFlatStrokes();
  }

  int NextUnsuspected(int i) const {
    while (i <= last_ && strokes_[i].isNoise) ++i;
    return i;
  }

  bool AreFarApart(const MeasuredStroke& a, const MeasuredStroke& b) const {
    const int size = getMaxWidOrHei(a.box, b.box);
    const int vertical = getVetRectDist(a.box, b.box);
    if (getHorRectDist(a.box, b.box) > 4 * size && vertical > 4 * maxStrokeHeight_) return true;
    return vertical > 5 * size && (StrokeNum() >= 4 || a.Height() < b.Height() / 2);
  }

  // One pass over consecutive strokes. True when it found a pair.
  bool SuspectFarApartPairs() {
    bool found = false;
    for (int i = NextUnsuspected(first_); i < last_;) {
      const int j = NextUnsuspected(i + 1);
      if (j > last_) break;
      if (AreFarApart(strokes_[i], strokes_[j])) {
        found = strokes_[i].isNoise = strokes_[j].isNoise = true;
        i = NextUnsuspected(i > first_ ? i - 1 : j + 1);
      } else {
        i = j;
      }
    }
    return found;
  }

  // An underline: nearly as wide as the whole, flat ink.
  void SuspectLongFlatStrokes() {
    RectHcr all;
    int64_t sizeSum = 0;
    for (const MeasuredStroke& stroke : strokes_) {
      all.Include(stroke.box);
      sizeSum += stroke.Height() + stroke.Width();
    }
    if (all.Height() * 1.5 >= all.Width()) return;

    const auto meanSide = static_cast<int>(sizeSum / StrokeNum() / 2);
    for (int i = first_; i <= last_; ++i) {
      const int width = strokes_[i].Width();
      if (width > 0.9 * all.Width() && width > meanSide * 1.5) strokes_[i].isNoise = true;
    }
  }

  void SuspectTapsAndBoxTheRest() {
    for (MeasuredStroke& stroke : strokes_) {
      if (stroke.pointNum < 2 && stroke.Height() < dotSize_ && stroke.Width() < dotSize_) {
        stroke.isNoise = true;
      }
      if (!stroke.isNoise) box_.Include(stroke.box);
    }
  }

  // Each acquittal widens the box, which may acquit others. True when some strokes, but not all,
  // remain noise.
  bool detectNoiseStrokesInTheMiddle() {
    const int refHeight = std::max(maxStrokeHeight_, 2 * unit_ / 3);
    for (;;) {
      std::vector<int> suspects = NoiseList();
      // Those before the writing are visited outward from it.
      int leading = 0;
      while (leading < std::ssize(suspects) && suspects[leading] == leading) ++leading;
      std::reverse(suspects.begin(), suspects.begin() + leading);

      const int reach = std::min(
          {box_.Height() * 3 / 4, refHeight * 9 / 10, std::max(maxStrokeHeight_, unit_) * 11 / 20});
      bool acquitted = false;
      for (const int i : suspects) {
        if (StaysNoise(i, reach)) continue;
        strokes_[i].isNoise = false;
        box_.Include(strokes_[i].box);
        acquitted = true;
      }
      if (!acquitted) return !suspects.empty() && suspects.size() < strokes_.size();
    }
  }

  bool IsNearTheWriting(int i, int reach) const {
    const RectHcr& box = strokes_[i].box;
    const int gapRight = box.MinX - box_.MaxX;
    return box_.MinY - box.MaxY <= reach && box.MinY - box_.MaxY <= reach &&
           box_.MinX - box.MaxX <= 2.5 * reach &&
           (i != StrokeNum() - 1 || gapRight <= 2.5 * reach) &&
           (i >= StrokeNum() - 2 || gapRight <= 1.5 * reach);
  }

  bool StaysNoise(int i, int reach) {
    MeasuredStroke& stroke = strokes_[i];
    const bool slight = stroke.Height() < maxStrokeHeight_ / 3 && stroke.pointNum <= 99;
    if (slight && !IsNearTheWriting(i, reach)) return true;

    if (!stroke.clearance) stroke.clearance = ClearanceOf(stroke);
    const auto [hasNeighbour, below, above] = *stroke.clearance;
    return hasNeighbour && (below > 1.3 * reach || above > 1.3 * reach ||
                            (above > reach && stroke.box.Width() > 0.9 * box_.Width()));
  }

  Clearance ClearanceOf(const MeasuredStroke& stroke) const {
    Clearance clearance;
    for (const MeasuredStroke& other : strokes_) {
      if (&other == &stroke || stroke.box.MaxX + maxStrokeHeight_ <= other.box.MinX ||
          stroke.box.MinX - maxStrokeHeight_ >= other.box.MaxX) {
        continue;
      }
      clearance = {true, std::min(clearance.below, other.box.MinY - stroke.box.MaxY),
                   std::min(clearance.above, stroke.box.MinY - other.box.MaxY)};
    }
    return clearance;
  }

  const int unit_;
  const int dotSize_;
  std::vector<MeasuredStroke> strokes_;
  int maxStrokeHeight_ = 0;
  int first_ = 0;  // the strokes between the small ones at either end
  int last_ = 0;
  RectHcr box_;  // of the strokes that are not suspected
};

}  // namespace

std::vector<int> NoiseClassifier::CheckNoiseStokes(InkView ink, uint16_t unit, int dotSize) {
  if (IsSuspensionForCheckNoiseStokes(ink, unit)) return {};
  return NoiseClassifierImpl(ink, unit, dotSize).Classify();
}

}  // namespace HWR

#include <algorithm>
#include <cmath>

#include "eur/frontend/lines/line_clustering.h"

namespace HWR::frontend {
namespace {

// A stroke with this many turns is a line of cursive writing by itself.
constexpr int kTurnsOfWholeLine = 21;

// A backward tail is chained again as the next line. Unbounded, a row of thousands of strokes that
// runs against the script would take cubic time.
constexpr size_t kLongestBackwardTail = 256;

class Chainer {
 public:
  Chainer(double lineUnit, bool rightToLeft, int language)
      : lineUnit_(lineUnit), rightToLeft_(rightToLeft), english_(IsEnglishLine(language)) {}

  // The strokes of the line that `rest` begins with; at least one.
  StrokeTable FirstLine(StrokeTable rest) {
    if (rest.front().turnCount >= kTurnsOfWholeLine) return rest.first(1);
    return WithoutBackwardTail(rest.first(ChainLength(rest)));
  }

 private:
  size_t ChainLength(StrokeTable rest) {
    InkSums chain = rest.front();
    size_t tail = 0;
    for (size_t next = 1; next < rest.size(); ++next) {
      const InkSums before = chain;
      chain.Add(rest[next]);
      tail = IsBackward(rest[next], chain.box) ? tail + 1 : 0;
      if (tail > kLongestBackwardTail) return next;
      const LineEquation fit = FitLine(chain);
      if (CoveredShare(rest.first(next + 1), fit) <= 0.35) return next;

      // The fit of the first few strokes says little about the line.
      if (next <= 2) {
        if (chain.box.Height() + 1 > 1.1 * lineUnit_ && before.box.Height() + 1 < lineUnit_) {
          return next;
        }
        if (chain.turnCount <= 9) continue;
        if (english_ && RestartsBelowWord(rest[next], before, RmsResidual(chain, fit))) return next;
      }
      if (next + 1 < rest.size() && LeavesLine(rest[next + 1], chain, fit)) return next + 1;
    }
    return rest.size();
  }

  // How much of their span along the line the strokes cover.
  double CoveredShare(StrokeTable strokes, const LineEquation& line) {
    extents_.clear();
    for (const SplitStroke& stroke : strokes) extents_.push_back(ProjectStrokeExtent(line, stroke));
    std::ranges::sort(extents_, {}, &Extent::low);

    double covered = 0;
    Extent open = extents_.front();
    for (const Extent& extent : std::span(extents_).subspan(1)) {
      if (extent.low < open.high) {
        open.high = std::max(open.high, extent.high);
      } else {
        covered += open.Length();
        open = extent;
      }
    }
    const double span = open.high - extents_.front().low;
    return span > 0 ? (covered + open.Length()) / span : 1;
  }

  static bool RestartsBelowWord(const SplitStroke& stroke, const InkSums& word, double chainRms) {
    return word.turnCount > 12 && stroke.box.MinX < word.box.MinX &&
           word.box.MinY < stroke.box.MaxY &&
           RmsResidual(stroke, FitLine(word)) > chainRms + OwnRmsResidual(stroke);
  }

  bool LeavesLine(const SplitStroke& stroke, const InkSums& chain, const LineEquation& fit) const {
    const int ahead = stroke.box.CenterX() - chain.box.CenterX();
    const bool startsBackwards = rightToLeft_ ? ahead > 0 : ahead < 0;
    return MeanSquaredResidual(stroke, fit) >
           (startsBackwards ? 3.1 : 13.1) * MeanSquaredResidual(chain, fit);
  }

  // Strokes far behind the middle of what precedes them more likely begin the next line.
  bool IsBackward(const SplitStroke& stroke, const RectHcr& chain) const {
    return rightToLeft_ ? stroke.box.MinX > chain.CenterX() + lineUnit_
                        : stroke.box.MaxX < chain.CenterX() - lineUnit_;
  }

  StrokeTable WithoutBackwardTail(StrokeTable chain) const {
    size_t length = 1;
    RectHcr box;
    for (size_t i = 0; i < chain.size(); ++i) {
      box.Include(chain[i].box);
      if (!IsBackward(chain[i], box)) length = i + 1;
    }
    return chain.first(length);
  }

  double lineUnit_;
  bool rightToLeft_;
  bool english_;
  std::vector<Extent> extents_;  // scratch
};

}  // namespace

std::vector<LineCluster> ChainStrokesIntoLines(StrokeTable strokes, double lineUnit,
                                               bool rightToLeft, int language) {
  Chainer chainer(lineUnit, rightToLeft, language);
  std::vector<LineCluster> lines;
  while (!strokes.empty()) {
    const StrokeTable line = chainer.FirstLine(strokes);
    lines.push_back(ClusterOf(line));
    strokes = strokes.subspan(line.size());
  }
  return lines;
}

}  // namespace HWR::frontend

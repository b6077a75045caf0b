/*
 * Looks for drawn pictures among the strokes of one line. Detect classifies the strokes, joins
 * them into groups, stores their turn counts and then lets PictureSearch walk along the groups.
 * From each suitable group the search grows a run until its strokes are identified as a picture or
 * turn too often. Cheap tests of size and outline come before the classifier, and some of its
 * answers need a further check of the shape. Symbols go straight into the request, where they add
 * up over the lines.
 */
#include "cjk/recog/symbols/symbol_finder.h"

#include <algorithm>
#include <limits>

#include "cjk/common/work_memory.h"
#include "cjk/recog/symbols/symbol_grouping.h"
#include "core/error.h"
#include "core/picture_shape.h"
#include "core/stroke_common.h"
#include "scr/symbols/symbol_classifier.h"

namespace HWR {
namespace {

// Measures by the full width, not the adjusted one, in keeping with the plain boxes that the
// grouping uses.
void ClassifyStroke(stStrokeInfoHcr& stroke, const SegParam& seg) {
  if (MTCStrokeCommon::IsDot(stroke.width, stroke.height, seg)) {
    stroke.type = StrokeType::kDot;
  } else if (MTCStrokeCommon::IsHori(stroke.width, stroke.height, seg)) {
    stroke.type = StrokeType::kHorizontal;
  } else if (MTCStrokeCommon::IsVert(stroke.width, stroke.height, seg)) {
    stroke.type = StrokeType::kVertical;
  } else {
    MTCStrokeCommon::SetStrokeType(stroke, stroke.firstX, stroke.firstY, stroke.lastX, stroke.lastY,
                                   stroke.centerX, stroke.centerY, false);
  }
}

bool TurnsTooOften(StrokeRecords strokes) {
  // Two strokes with 3 and 2 turns pass; 3 and 3 make 6 and fail, as does a single stroke with 4.
  return TurnSum(strokes) > 5 ||
         std::ranges::any_of(strokes, [](const auto& stroke) { return TurnCount(stroke) > 3; });
}

// The next group reaches well into the box, or touches it and is too low to stand alone.
bool ClingsTo(const stSymGroupHcr& next, const RectHcr& box) {
  // For a box from 0 to 39 the width is 40. A next group that starts at 29 reaches 10 into it, a
  // quarter, and clings; one that starts at 35 clings only if it is at most 20 high.
  const int width = box.Width() + 1;
  return next.box.MinX <= box.MaxX &&
         (box.MaxX - next.box.MinX >= width >> 2 || 2 * next.height <= width);
}

bool HasPictureSize(const RectHcr& box, int referenceHeight) {
  const int width = box.Width() + 1;
  const int height = box.Height() + 1;
  // Neither side may exceed three times the other. With a reference height of 100 the picture must
  // be at least 20 high, and at that height 7 to 60 wide.
  return height <= 3 * width && width <= 3 * height && std::max(width, height) > 4 &&
         5 * height >= referenceHeight;
}

// Whether the strokes, joined at their nearest ends, make one loop with only small gaps.
bool AreStrokesChained(StrokeRecords strokes) {
  const RectHcr box = BoxOf(strokes);
  const int side = std::min(box.Width(), box.Height()) + 1;

  // The free ends: 2i and 2i + 1 are those of one chain.
  std::vector<Point> ends = StrokeEnds(strokes);
  int gapSum = 0;
  // Each round joins the two nearest chains into one, until a single chain with two free ends is
  // left. A single stroke skips the loop and only has its own ends compared.
  while (ends.size() > 2) {
    int gap = std::numeric_limits<int>::max();
    size_t kept = 0;
    size_t joined = 0;
    for (size_t a = 0; a < ends.size(); ++a) {
      // (a | 1) + 1 is the first end of the next chain: for a = 2 or 3 it is 4. So a chain is not
      // joined to itself, and no pair is measured twice.
      for (size_t b = (a | 1) + 1; b < ends.size(); ++b) {
        if (const int distance = RoundedDistance(ends[a], ends[b]); distance < gap) {
          gap = distance;
          kept = a;
          joined = b;
        }
      }
    }
    if (gap > side >> 1) return false;
    gapSum += gap;
    // The far end of the joined chain takes the place of the end that was used up. For kept = 1
    // and joined = 4, ends[5] moves to 1 and the pair 4, 5 is erased; it lies behind the kept
    // chain, whose indexes stay valid.
    ends[kept] = ends[joined ^ 1];
    const auto chain = ends.begin() + static_cast<ptrdiff_t>(joined / 2 * 2);
    ends.erase(chain, chain + 2);
  }
  // The closing gap has the same limit as the others but is not part of the sum. With a shorter
  // side of 40, each gap may be 20 and the joined ones 40 together.
  return RoundedDistance(ends[0], ends[1]) <= side >> 1 && gapSum <= side;
}

bool CheckClosedShape(const PictureOutline& outline) {
  return outline.HasFewGaps() && outline.IsHollowBothWays();
}

class PictureSearch {
 public:
  PictureSearch(const stPrepLineInfoHcr& line, SymbolGroups groups, stGlobalParamHcr& param)
      : line_(line), groups_(groups), referenceHeight_(ReferenceHeight(groups)), param_(param) {}

  int Run() {
    RectHcr passed;
    // The limit on SymbolNum covers the whole page and keeps the write into SymbolInfo within
    // bounds.
    for (size_t at = 0; at < groups_.size() && param_.SymbolNum < kMaxSymbols; ++at) {
      const stSymGroupHcr& group = groups_[at];
      if (group.strokeNum <= kMaxPictureStrokes) {
        // Skips a group that what was passed already covers by half its width: one 20 wide that
        // starts at 50 is skipped once passed reaches 60.
        if (passed.MaxX - group.box.MinX >= group.width >> 1) continue;
        // Moves the index to the last group of a picture, so that the walk goes on behind it.
        if (at == 0 || group.box.MinX > passed.MinX) at = TakePictureFrom(at);
        if (failed_) return Fail(kErrGeneral, "SFindSymForCJK::Detect");
      }
      passed.Include(groups_[at].box);
    }
    return kOk;
  }

 private:
  // Records the shortest picture that starts at this group, and returns its last group; without
  // one, `first`.
  size_t TakePictureFrom(size_t first) {
    tagTSFinderSymInfo symbol;
    symbol.startStroke = groups_[first].firstStroke;
    symbol.lineIndex = static_cast<uint16_t>(line_.lineIndex);

    const size_t reach = PictureReach(groups_, first);
    for (size_t last = first; last < reach && !failed_; ++last) {
      symbol.box.Include(groups_[last].box);
      symbol.strokeNum += groups_[last].strokeNum;
      const StrokeRecords strokes =
          line_.proc.strokes.subspan(symbol.startStroke, symbol.strokeNum);
      // More groups cannot lower the number of turns, so the run ends here. The two tests below
      // only continue, since a further group may complete the picture or mend its proportions.
      if (TurnsTooOften(strokes)) break;
      if (last + 1 < groups_.size() && ClingsTo(groups_[last + 1], symbol.box)) continue;
      if (!HasPictureSize(symbol.box, referenceHeight_)) continue;

      if (const auto code = Identify(strokes, symbol.box)) {
        symbol.code = *code;
        GlobalPreproc::convertedToSystemReservedEncoding(symbol.code);
        param_.SymbolInfo[param_.SymbolNum++] = symbol;
        ++param_.LineSymbolNum;
        return last;
      }
    }
    return first;
  }

  // Gives nothing both for a shape that is no picture and for a failing classifier; failed_ tells
  // the two apart and ends the search.
  std::optional<char16_t> Identify(StrokeRecords strokes, const RectHcr& box) {
    const StrokePointList pairs = GatherStrokes(strokes, line_.proc.points);
    const auto outline = PictureOutline::Trace(pairs, box, 3, true);
    if (!outline || !outline->HasFewGaps() || !outline->IsHollowOverall() ||
        GlobalPreproc::DetectTraceArea(outline->sides).tooSmall ||
        !outline->IsSmooth(TurnSum(strokes))) {
      return std::nullopt;
    }

    ByteInk bytes;
    GlobalPreproc::ResizePntData(pairs, bytes);
    KQW_PDS_RECOG_RST result;
    failed_ = SCRRecog::RecognizeOneSymbolForCJK(*param_.Memory->SCRBuffer, bytes, 0, result,
                                                 param_.LangID) < 1;
    if (failed_ || !result.accepted) return std::nullopt;

    const auto isLoop = [&] { return AreStrokesChained(strokes) && CheckClosedShape(*outline); };
    // Stars and hearts must also form a closed loop, and hearts must have the right crossings
    // before that is tried. For the other two codes the classifier's word is enough.
    const bool confirmed = IsAnyOf(result.code, kCircledDot, kSmiley) ||
                           (result.code == kStar && isLoop()) ||
                           (result.code == kHeart && HasHeartCrossings(pairs) && isLoop());
    return confirmed ? std::optional(result.code) : std::nullopt;
  }

  const stPrepLineInfoHcr& line_;
  SymbolGroups groups_;
  int referenceHeight_;
  stGlobalParamHcr& param_;
  bool failed_ = false;  // the classifier has
};

}  // namespace

int SFindSymForCJK::Detect(stPrepLineInfoHcr& line, stGlobalParamHcr& param) {
  // Counts this line only; SymbolNum carries on from the lines before.
  param.LineSymbolNum = 0;
  const std::span<stStrokeInfoHcr> strokes = line.proc.Filled();
  for (stStrokeInfoHcr& stroke : strokes) ClassifyStroke(stroke, *line.segParam);
  const auto groups = cjk::GroupStrokesForSymbols(strokes, *line.segParam, param.LangID);
  // The search reads these counts through TurnSum and TurnCount, so they must be stored before it
  // runs.
  StoreTurnCounts(strokes, line.proc.points);
  return PictureSearch(line, groups, param).Run();
}

}  // namespace HWR

/*
 * Cuts a line into groups of strokes and tries runs of neighbouring groups as drawn pictures.
 * Detect grows a run from each group and puts it through tests of position and size, then the
 * outline tests of Candidate, and only then the classifier, whose first answer must pass
 * Candidate::Confirms. An accepted run uses up its groups, and the search goes on behind it. Order
 * is a separate step that sorts the results by their left edge.
 */
#include "eur/frontend/symbol_finder.h"

#include <algorithm>
#include <optional>

#include "core/box_relations.h"
#include "core/error.h"
#include "core/picture_shape.h"
#include "scr/symbols/symbol_classifier.h"

namespace HWR {
namespace {

constexpr int kWindow = 8;  // strokes, the first included
constexpr size_t kMaxGroups = 256;
constexpr int kClassifierBufferSize = 10240;

// Measured against the narrower box: for widths of 10 and 40 an overlap of 5 is enough.
bool OverlapsByHalf(const RectHcr& a, const RectHcr& b) {
  return 2 * OverlapX(a, b) >= std::min(a.Width(), b.Width());
}

// Entry i is true when stroke i ends a group.
std::vector<bool> FindCuts(StrokeRecords strokes) {
  const int count = static_cast<int>(strokes.size());
  std::vector<bool> cuts(count, true);
  // `last` is the final stroke of the group being built, so the next group starts right behind it.
  for (int first = 0, last = 0; first < count; first = ++last) {
    RectHcr joined = strokes[first].box;
    for (int next = first + 1; next < std::min(first + kWindow, count); ++next) {
      const RectHcr& box = strokes[next].box;
      const RectHcr& lastBox = strokes[last].box;
      const bool tiedToLast =
          (InsideX(box, lastBox) && box.MaxY > lastBox.MinY && next - first <= 4) ||
          InsideX(lastBox, box);
      const bool enclosed = InsideX(box, joined);
      if (!tiedToLast && !enclosed && !InsideX(strokes[first].box, box) &&
          !OverlapsByHalf(box, joined)) {
        // A stroke that does not fit is passed over, not the end of the group: a later one within
        // the window may still join and take it in.
        continue;
      }
      // Merely lying within the group does not pull in the strokes that were passed over.
      const int from = enclosed && !tiedToLast ? next - 1 : first;
      // Suppose the group starts at stroke 0, strokes 1 and 2 were passed over and stroke 3 joins.
      // Normally entries 0 to 2 are cleared, giving one group of four. If stroke 3 is merely
      // enclosed, only entry 2 is cleared: 0 and 1 stay groups of their own, and 2 and 3 form the
      // third.
      std::fill(cuts.begin() + from, cuts.begin() + next, false);
      last = next;
      // The box covers the passed-over strokes as well, so it can be wider than those that were
      // matched.
      joined = BoxOf(strokes.subspan(first, next - first + 1));
    }
  }
  return cuts;
}

int StrokeMergForEur(StrokeRecords strokes, std::vector<stSymGroupHcr>& groups, int first,
                     int last) {
  groups.push_back(stSymGroupHcr::Of(strokes, first, last));
  // The group is stored before the check, so the 256th is kept and reported as a full table.
  return groups.size() < kMaxGroups ? kOk
                                    : Fail(kErrGeneral, "StrokeMergForEur", kErrGroupTableFull);
}

std::vector<stSymGroupHcr> GetPreSegGroup(StrokeRecords strokes) {
  const std::vector<bool> cuts = FindCuts(strokes);
  std::vector<stSymGroupHcr> groups;
  for (int first = 0, last = 0; last < std::ssize(strokes); ++last) {
    if (!cuts[last]) continue;
    if (StrokeMergForEur(strokes, groups, first, last) != kOk) {
      RecordError(kErrGeneral, "TempGenerateForEur");
      RecordError(kErrGeneral, "GetPreSegGroup");
      // The groups made so far are still returned; strokes behind them belong to no group and are
      // not searched for pictures.
      break;
    }
    first = last + 1;
  }
  return groups;
}

// No other group shares a column with the box. What ends the line is not asked.
bool StandsClear(SymbolGroups groups, size_t first, size_t last, const RectHcr& box) {
  const auto overlaps = [&](const stSymGroupHcr& other) {
    return other.box.MaxX > box.MinX && other.box.MinX < box.MaxX;
  };
  return last + 1 == groups.size() || (std::ranges::none_of(groups.first(first), overlaps) &&
                                       std::ranges::none_of(groups.subspan(last + 1), overlaps));
}

bool HasPictureSize(const RectHcr& box, int referenceHeight) {
  // One is added because the box's edges are both part of it. A Width() of 19 and a Height() of 9
  // give 20 by 10, which just passes the limit of two to one; with that height the reference may
  // be at most 50.
  const int width = box.Width() + 1;
  const int height = box.Height() + 1;
  return height <= 2 * width && width <= 2 * height && std::max(width, height) >= 5 &&
         5 * height >= referenceHeight;
}

// Every end of a stroke has a partner within a tenth of the pen's path.
bool EndsPairUp(StrokeRecords strokes, InkView pairs) {
  int64_t length = 0;
  for (const Stroke stroke : Strokes(pairs)) {
    for (size_t i = 1; i < stroke.size(); ++i) length += RoundedDistance(stroke[i - 1], stroke[i]);
  }
  std::vector<Point> ends = StrokeEnds(strokes);
  // Each step settles two ends, so their number must be even.
  for (auto end = ends.begin(); end != ends.end(); end += 2) {
    const auto gapTo = [&](Point other) { return RoundedDistance(*end, other); };
    // Swaps the nearest remaining end into the place beside this one; the end that stood there
    // goes back among the rest. The pairing is greedy, so it depends on the order of the ends.
    std::iter_swap(end + 1, std::ranges::min_element(end + 1, ends.end(), {}, gapTo));
    // For a path of length 200 a gap of 20 passes and one of 21 fails.
    if (gapTo(end[1]) > 0.1 * static_cast<double>(length)) return false;
  }
  return true;
}

// `strokes` is a view of the records in Detect and must not outlive them, while `pairs` is the
// candidate's own ink.
struct Candidate {
  StrokeRecords strokes;
  StrokePointList pairs;
  GlobalPreproc::TraceArea area;

  // Nothing unless the strokes have a balanced, closed and smooth outline.
  static std::optional<Candidate> Of(StrokeRecords strokes, InkView ink) {
    StrokePointList pairs = GatherStrokes(strokes, ink);
    const auto outline = PictureOutline::Trace(pairs, BoxOf(strokes), 2, false);
    if (!outline || !outline->HasFewGaps() || !outline->IsHollowBothWays()) return std::nullopt;
    const auto area = GlobalPreproc::DetectTraceArea(outline->sides);
    if (area.tooSmall || !outline->IsSmooth(TurnSum(strokes))) return std::nullopt;
    return Candidate{strokes, std::move(pairs), area};
  }

  // Each code has its own highest distance, which is still accepted. The extra shape tests run
  // only once the distance has passed, and a code not listed is refused however close it is.
  bool Confirms(char16_t code, int distance) const {
    switch (code) {
      case kCircledDot:
        return distance <= 6199;
      case kStar:
        return distance <= 7399 && EndsPairUp(strokes, pairs);
      case kSmiley:
        return distance <= 7299 && std::min(area.rowCells, area.colCells) >= 0.49 * area.area;
      case kHeart:
        return distance <= 5099 && HasHeartCrossings(pairs);
      default:
        return false;
    }
  }
};

}  // namespace

int SFindSymForEur::Detect(StrokeRecords line, InkView ink, int room,
                           std::vector<tagTSFinderSymInfo>& symbols) {
  symbols.clear();
  // Groups and candidates are built on this copy, which must keep its size while candidates view
  // it.
  std::vector<stStrokeInfoHcr> strokes(line.begin(), line.end());
  StoreTurnCounts(strokes, ink);
  const std::vector<stSymGroupHcr> groups = GetPreSegGroup(strokes);
  const int referenceHeight = ReferenceHeight(groups);

  for (size_t first = 0; first < groups.size() && std::ssize(symbols) < room; ++first) {
    tagTSFinderSymInfo symbol;
    symbol.startStroke = groups[first].firstStroke;
    const size_t reach = PictureReach(groups, first);
    for (size_t last = first; last < reach; ++last) {
      // Box and stroke count grow before any test, because a `continue` below must leave them
      // covering all groups from `first` to `last`.
      symbol.box.Include(groups[last].box);
      symbol.strokeNum += groups[last].strokeNum;
      if (!StandsClear(groups, first, last, symbol.box)) continue;
      if (!HasPictureSize(symbol.box, referenceHeight)) continue;
      const auto candidate =
          Candidate::Of(std::span(strokes).subspan(symbol.startStroke, symbol.strokeNum), ink);
      if (!candidate) continue;

      ByteInk bytes;
      GlobalPreproc::ResizePntData(candidate->pairs, bytes);
      KQW_RECOG_CANDI_SET answer;
      // A result below 1 ends the whole search, whereas an empty answer only moves on to the next
      // longer run.
      if (SCRRecog::RecognizeOneSymbolForEur(bytes, kClassifierBufferSize, answer) < 1) {
        return Fail(kErrGeneral, "SFindSymForEur::Detect");
      }
      if (answer.count == 0 || !candidate->Confirms(answer.codes[0], answer.dists[0])) continue;

      symbol.code = answer.codes[0];
      // Converted only now, since Confirms compares the classifier's own codes.
      GlobalPreproc::convertedToSystemReservedEncoding(symbol.code);
      symbols.push_back(symbol);
      // The loop's increment then starts behind this picture, so no group is used twice. The
      // shortest run that is confirmed wins over longer ones from the same start.
      first = last;
      break;
    }
  }
  return kOk;
}

// By selection, which is not stable: a swap may carry a symbol past its equal.
void SFindSymForEur::Order(std::span<tagTSFinderSymInfo> symbols) {
  const auto left = [](const tagTSFinderSymInfo& symbol) { return symbol.box.MinX; };
  for (auto at = symbols.begin(); at != symbols.end(); ++at) {
    // Left edges 5a, 5b, 3 become 3, 5b, 5a: the first swap puts 5a behind its equal.
    std::iter_swap(at, std::ranges::min_element(at, symbols.end(), {}, left));
  }
}

}  // namespace HWR

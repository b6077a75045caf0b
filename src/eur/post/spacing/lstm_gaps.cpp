/*
 * Estimates the width of a space from the empty columns between the anchors of neighbouring
 * characters. On the way it corrects the characters: ink beyond a gap, seen from the anchor, goes
 * to the neighbour on that side, and the changed runs and boxes stay in the sentence. Characters
 * are handled in text order, and each hands on whether its move to the next one turned back, which
 * keeps that one from giving the ink away again. `points` and the projection must describe the
 * same ink, since an anchor is an index into one and its x a column of the other.
 */
#include "eur/post/spacing/lstm_gaps.h"

#include "core/global_preproc.h"
#include "eur/post/char_ink.h"

namespace HWR::eurpost {
namespace {

// A character that a move would leave with no more pairs than this takes ink back.
constexpr int kTooFewPairs = 2;

// The empty columns lie between these two.
struct ColumnGap {
  int left;
  int right;
};

// Two characters whose runs follow each other. Moving the border hands pairs from one to the other.
class Border {
 public:
  static std::optional<Border> Between(HwrCharHyp& earlier, HwrCharHyp& later) {
    const InkView first = Run(earlier);
    const InkView second = Run(later);
    // The runs must also lie side by side in memory, since the border moves within a single view
    // of both.
    if (first.empty() || second.empty() || first.data() + first.size() != second.data()) {
      return std::nullopt;
    }
    return Border(earlier, later, {first.data(), first.size() + second.size()});
  }

  // Each moves the pairs at the border whose x `belongs` to the other side, and answers whether it
  // had to turn back.
  template <typename Predicate>
  bool GiveTailToLater(Predicate belongs) {
    const int start = earlier_.runPts[0];
    int border = start;
    // An end mark goes by the pair before it, so it leaves together with the end of its stroke.
    // Stopping at 1 keeps a pair for the earlier character.
    while (border > 1 && belongs(pairs_[IsMark(pairs_[border - 1]) ? border - 2 : border - 1].x)) {
      --border;
    }
    // After turning back, the border lies behind an end mark, if one is found, so the earlier
    // character has a whole stroke. With no mark in its own run, this takes ink from the later
    // one.
    const bool turnsBack = border <= kTooFewPairs;
    if (turnsBack) {
      while (border < Size() - 1 && !IsMark(pairs_[border - 1])) ++border;
    }
    MoveTo(border);
    return turnsBack;
  }

  template <typename Predicate>
  bool GiveHeadToEarlier(Predicate belongs) {
    int border = earlier_.runPts[0];
    // Marks cross without a test of their x, but the one that ends the ink stays with the later
    // character.
    while (border < Size() - 1 && !IsInkEnd(pairs_[border]) &&
           (IsMark(pairs_[border]) || belongs(pairs_[border].x))) {
      ++border;
    }
    // The mirror case: the border goes back until the later character starts at the beginning of a
    // stroke.
    const bool turnsBack = Size() - border <= kTooFewPairs;
    if (turnsBack) {
      while (border > 1 && !IsMark(pairs_[border - 1])) --border;
    }
    MoveTo(border);
    return turnsBack;
  }

 private:
  Border(HwrCharHyp& earlier, HwrCharHyp& later, InkView pairs)
      : earlier_(earlier), later_(later), pairs_(pairs) {}

  int Size() const { return static_cast<int>(pairs_.size()); }
  // Both runs are cut from one view at the same place, so no pair is lost or held twice.
  void MoveTo(int border) {
    SetRun(earlier_, pairs_.first(border));
    SetRun(later_, pairs_.subspan(border));
  }

  HwrCharHyp& earlier_;
  HwrCharHyp& later_;
  InkView pairs_;
};

// One character with its neighbours in the text, which may be missing.
struct Neighbourhood {
  HwrCharHyp* previous;
  HwrCharHyp& current;
  HwrCharHyp* next;
  int anchorX;
  bool previousTurnedBack;

  template <typename Predicate>
  bool GiveToNext(Predicate belongs) const {
    auto border = next ? Border::Between(current, *next) : std::nullopt;
    return border && border->GiveTailToLater(belongs);
  }

  template <typename Predicate>
  bool GiveToPrevious(Predicate belongs) const {
    // Needs a previous character, which both callers check before they set its box edge.
    auto border = Border::Between(*previous, current);
    const bool turnedBack = border && border->GiveHeadToEarlier(belongs);
    ExtendCharRectByFirstRun(*previous);
    return turnedBack;
  }
};

std::vector<ColumnGap> GapsWithin(const RectHcr& box, std::span<const InkSegment> segments) {
  std::vector<ColumnGap> gaps;
  // Skips the segments that end before the box. Segments 0 to 10, 30 to 40 and 60 to 70 with a box
  // from 5 to 45 give one gap, from 10 to 30.
  auto segment = std::ranges::lower_bound(segments, box.MinX, {}, &InkSegment::end);
  for (; segments.end() - segment >= 2 && segment[1].start <= box.MaxX; ++segment) {
    gaps.push_back({segment[0].end, segment[1].start});
  }
  return gaps;
}

// Each sheds the ink that lies beyond a gap, seen from the anchor. They answer whether the move to
// the next character turned back.
using ShedInk = bool (*)(const Neighbourhood&, std::span<const InkSegment>);

bool ShedLeftToRight(const Neighbourhood& at, std::span<const InkSegment> segments) {
  const RectHcr box = BoxOf(Run(at.current));
  const bool severalStrokes = GlobalPreproc::GetStrokeNum(Run(at.current)) >= 2;
  int left = box.MinX;
  for (const ColumnGap gap : GapsWithin(box, segments)) {
    // The first gap right of the anchor ends the walk, as all ink behind it goes to the next
    // character at once.
    if (at.anchorX <= gap.left) return at.GiveToNext([&](int x) { return x > gap.left; });
    if (at.previousTurnedBack) break;
    if (at.previous) {
      // With the previous box ending at 20, `left` at 50 and a gap from 60 to 75, the ink is
      // nearer to the rest of this character (15) than to the previous one (30), and stays.
      if (severalStrokes && gap.right - gap.left < left - at.previous->box.MaxX) break;
      at.previous->box.MaxX = gap.left;
      if (at.GiveToPrevious([&](int x) { return x < gap.right; })) break;
    }
    left = gap.right;
  }
  return false;
}

bool ShedRightToLeft(const Neighbourhood& at, std::span<const InkSegment> segments) {
  const auto gaps = GapsWithin(BoxOf(Run(at.current)), segments);
  if (gaps.empty() || at.previousTurnedBack) return false;
  // Only the rightmost gap is handled, so a character sheds ink at most once here.
  const ColumnGap gap = gaps.back();
  if (at.anchorX > gap.left) return at.GiveToNext([&](int x) { return x <= gap.left; });
  if (at.previous) {
    at.previous->box.MinX = gap.right;
    at.GiveToPrevious([&](int x) { return x >= gap.right; });
  }
  return false;
}

// Collects the widest stretch of empty columns between each two anchors.
class GapMeter {
 public:
  explicit GapMeter(const InkProjection& ink) : ink_(ink) {}

  void Scan(int fromX, int toX) {
    int widest = 0;
    for (int x = fromX; x <= std::min(toX, ink_.MaxX()); ++x) {
      // A stretch that starts before `toX` is followed to its end, even past `toX`.
      const int start = x;
      while (x <= ink_.MaxX() && ink_.Column(x) == 0) ++x;
      const int width = x - start;
      shortCount_ += InRange(width, 1, 14);
      longCount_ += width >= 46;
      widest = std::max(widest, width);
    }
    // Pairs with no empty column between their anchors do not count, so they cannot pull the mean
    // towards 0.
    if (widest == 0) return;
    sum_ += widest >= 127 ? 30 : widest;  // A line boundary says nothing about the spacing.
    ++count_;
  }

  int Estimate() const {
    if (count_ == 0) return 0;
    const int mean = SaturatingCast<int>(static_cast<double>(sum_) / count_ + 0.5);
    // The gaps between printed letters pull the mean down.
    const bool printed = longCount_ >= 3 && shortCount_ > 3 * longCount_;
    // Three long and ten short stretches are enough for this: a mean of 13 becomes 20.
    return printed ? SaturatingCast<int>(1.5 * mean + 0.5) : mean;
  }

 private:
  const InkProjection& ink_;
  int sum_ = 0;
  int count_ = 0;
  int64_t shortCount_ = 0;
  int64_t longCount_ = 0;
};

int AnchorX(const HwrCharHyp& character, InkView points) {
  return InRange(character.coreStart, 0, std::ssize(points) - 1) ? points[character.coreStart].x
                                                                 : kMarkX;
}

int EstimateLstmGap(Sentence& sentence, WordRange words, InkView points, const InkProjection& ink,
                    bool rightToLeft) {
  // The pointers stay valid, because the moves below shift ink between characters but neither add
  // nor remove any.
  std::vector<HwrCharHyp*> characters;
  for (int word = words.first; word <= words.last; ++word) {
    for (HwrCharHyp& character : sentence.Chars(word)) characters.push_back(&character);
  }

  const ShedInk shed = rightToLeft ? ShedRightToLeft : ShedLeftToRight;
  GapMeter meter(ink);
  bool turnedBack = false;
  for (size_t i = 0; i < characters.size(); ++i) {
    const Neighbourhood at{.previous = i > 0 ? characters[i - 1] : nullptr,
                           .current = *characters[i],
                           .next = i + 1 < characters.size() ? characters[i + 1] : nullptr,
                           .anchorX = AnchorX(*characters[i], points),
                           .previousTurnedBack = turnedBack};
    turnedBack = shed(at, ink.Segments());
    // The next round reads this as the box of the previous character, so it must follow the moves.
    at.current.box = BoxOf(Run(at.current));
    if (!at.previous) continue;
    const int previousX = AnchorX(*at.previous, points);
    // Scan() runs upwards in x, so right-to-left text swaps the two anchors.
    meter.Scan(rightToLeft ? at.anchorX : previousX, rightToLeft ? previousX : at.anchorX);
  }
  return meter.Estimate();
}

}  // namespace

int EstimateLstmGapForward(Sentence& sentence, WordRange words, InkView points,
                           const InkProjection& ink) {
  return EstimateLstmGap(sentence, words, points, ink, false);
}

int EstimateLstmGapBackward(Sentence& sentence, WordRange words, InkView points,
                            const InkProjection& ink) {
  return EstimateLstmGap(sentence, words, points, ink, true);
}

}  // namespace HWR::eurpost

// Full stops and commas that were decoded as part of a word's first or last letter.
#include "eur/post/code_sets.h"
#include "eur/post/marks/resegment.h"
#include "eur/post/scripts/devanagari_codes.h"

namespace HWR::eurpost {
namespace {

bool KeepsFirstStroke(char16_t code) { return IsIn(code, u"!?:;…,-.'") || IsDevanagariCode(code); }
bool KeepsLastStroke(char16_t code) { return KeepsFirstStroke(code) || IsIn(code, u"\u0430%çş"); }
bool IsCapital(char16_t code) {
  return IsInRanges(code, u"AZ\u0410\u042F") || IsIn(code, u"ЁЄІЇЍҐҒҚҢҮҰҺӘӨ");
}
bool IsDottedLetter(const HwrCharHyp& letter) {
  return IsIn(letter.code, u"ij\u0456") && CountPenLifts(letter) <= 2;
}

// Whether the smaller of two strokes comes close to the taller one above its lowest quarter.
bool Touch(const RunStroke& last, const RunStroke& before) {
  if (!Overlap(last.box, before.box)) return false;
  const bool beforeIsTaller = before.box.Height() > last.box.Height();
  const RunStroke& tall = beforeIsTaller ? before : last;
  const RunStroke& small = beforeIsTaller ? last : before;
  if (small.box.MaxY >= tall.box.MinY + 3 * (tall.box.Height() + 1) / 4) return false;

  const int size =
      std::min(Extent(tall.box), std::max(small.box.MaxX - tall.box.MinX, small.box.Height())) + 1;
  const int reach = size < 24 ? 5 : size >> 2;
  const int64_t limit = std::min<int64_t>(Square(reach), 16);
  return std::ranges::any_of(tall.points.first(tall.points.size() - 1), [&](Point point) {
    return InRange(point.y, small.box.MinY - reach, small.box.MaxY + reach) &&
           std::ranges::any_of(small.points,
                               [&](Point other) { return SquaredDistance(point, other) <= limit; });
  });
}

// What to do with the stroke at one end of a word.
struct Cut {
  char16_t code = 0;  // 0 leaves the stroke in its word
  bool endsWord = false;
};

// A word of at least two strokes.
class WordEdges {
 public:
  WordEdges(const Sentence& sentence, int word, std::span<const RunStroke> strokes,
            const PassContext& context)
      : sentence_(sentence),
        word_(word),
        strokes_(strokes),
        head_(strokes.front()),
        tail_(strokes.back()),
        withoutHead_(GetStrokesRect(strokes.subspan(1))),
        withoutTail_(GetStrokesRect(strokes, 1)),
        first_(sentence.First(word)),
        last_(sentence.Last(word)),
        beforeLast_(sentence.At(word, std::max(sentence.CharNum(word) - 2, 0))),
        previous_(word > 0 ? &sentence.Last(word - 1) : nullptr),
        next_(word + 1 < sentence.WordNum() ? &sentence.First(word + 1) : nullptr),
        points_(context.Points()),
        band_(context.Baseline()),
        ascent_(band_.baseLine - band_.top) {}

  Cut LeadingMark() const {
    if (!previous_) return {};
    const bool isFree = HasInkBefore(sentence_, first_) && IsIsolated(points_, head_);
    const bool isStop = sentence_.Text(word_) == u"com" || IsCapital(first_.code);
    if (HeadIsSmallMark()) {
      if (!isFree || IsDottedLetter(first_)) return {};
      return {isStop ? u'.' : CodeOfSmallMark(head_, withoutHead_)};
    }
    if (HeadIsLowMark()) {
      if (!isFree) return {};
      const bool apart = strokes_[1].box.MinX > head_.box.MaxX + 1;
      const char16_t code = isStop ? u'.' : CodeOfLowMark(head_, apart);
      return {code, code == 0};
    }
    return {HeadIsFarMark() ? CodeOfLowMark(head_, false) : u'\0'};
  }

  bool IsExclamationAfterDigit() const {
    return last_.code == u'!' && strokes_.size() == 2 &&
           IsAsciiDigit(sentence_.AroundInText(sentence_.LastPos(word_)).previous);
  }
  bool TailStandsBesideHead() const {
    return tail_.box.MinX > head_.box.MaxX + 3 && tail_.box.MaxY < head_.box.MaxY;
  }

  // The code for the last stroke, or 0.
  char16_t TrailingMark() const {
    if (!IsIsolated(points_, tail_)) return 0;
    if (!TailBelongsToColon() && !TailBelongsToSymbol() && TailIsSmallMark()) {
      const bool stays =
          TailBelongsToLetter() || TailBelongsToExclamation() || Touch(tail_, BeforeTail());
      return stays ? u'\0' : CodeOfSmallMark(tail_, withoutTail_);
    }
    if (!TailIsLowMark()) return 0;
    return CodeOfLowMark(tail_, tail_.box.MinX > BeforeTail().box.MaxX + 1);
  }

 private:
  const RunStroke& BeforeTail() const { return strokes_[strokes_.size() - 2]; }
  bool IsOneChar() const { return sentence_.CharNum(word_) == 1; }

  static char16_t CodeOfSmallMark(const RunStroke& mark, const RectHcr& rest) {
    const bool flat = !IsLeftward(mark) && mark.box.Height() <= 0.2 * rest.Height();
    const bool tiny = mark.box.Width() < 4 && mark.box.Height() < 6;
    return mark.PointNum() < 4 || flat || tiny ? u'.' : u',';
  }

  char16_t CodeOfLowMark(const RunStroke& mark, bool standsApart) const {
    if (mark.PointNum() < 4) return u'.';
    if (IsLeftward(mark)) return u',';
    return Extent(mark.box) < (band_.CoreHeight() >> 1) || standsApart ? u'.' : u'\0';
  }

  // Both ends of a word are measured against its last two characters.
  bool IsLow(const RunStroke& mark, const RectHcr& rest) const {
    const auto lowIn = [&](const RectHcr& box) {
      return mark.box.MinY - box.MinY > 0.4 * box.Height();
    };
    return IsOneChar() ? lowIn(rest) : lowIn(last_.box) || lowIn(beforeLast_.box);
  }

  static bool StartsBehind(const RunStroke& mark, const RectHcr& box) {
    return mark.First().x > box.MaxX - 0.6 * box.Width();
  }

  bool HeadIsSmallMark() const {
    if (KeepsFirstStroke(first_.code) || head_.PointNum() > 10 || IsIn(previous_->code, u"?!") ||
        !StartsBehind(head_, previous_->box) ||
        head_.First().y - head_.box.MinY >= 0.25 * head_.box.Height()) {
      return false;
    }
    const int lesser = std::min(withoutHead_.Height(), ascent_);
    const int greater = std::max(withoutHead_.Height(), ascent_);
    const int gap = withoutHead_.MinX - head_.box.MaxX;
    const int size = Extent(head_.box);
    return (0.25 * lesser > size && IsLow(head_, withoutHead_) && gap > 0) ||
           (gap > 0.6 * greater && 0.35 * lesser > size);
  }

  bool HeadIsLowMark() const {
    const int height = first_.box.Height();
    return head_.box.MinY > first_.box.MaxY - height / 4 && !IsAttachPunctuation(previous_->code) &&
           !IsDevanagariCode(first_.code) && head_.box.MaxX < withoutHead_.MinX &&
           withoutHead_.MinX - previous_->box.MaxX > 2 * height / 3;
  }

  bool HeadIsFarMark() const {
    const int pointNum = head_.PointNum();
    return withoutHead_.MinX - head_.box.MaxX > band_.CoreHeight() &&
           head_.box.MinY > band_.CoreMiddle() && !IsOneChar() && !IsDevanagariCode(first_.code) &&
           !IsIn(previous_->code, u"!?") && HasInkBefore(sentence_, first_, 2) &&
           head_.box.MinX > previous_->box.MaxX && pointNum < PairNum(first_) - pointNum - 1 &&
           IsMark(Run(first_)[pointNum]);
  }

  // The next word starts with a colon that has only its lower dot.
  bool TailBelongsToColon() const {
    if (!next_ || next_->code != u':' || CountPenLifts(*next_) != 1) return false;
    const auto dots = SplitCharIntoStrokes(*next_);
    if (dots.size() != 1 || !HasInkBefore(sentence_, *next_, 2)) return false;
    const int height = dots[0].box.Height();
    const int dx = dots[0].First().x - tail_.First().x;
    const int dy = dots[0].First().y - tail_.First().y;
    return StartsAtPenDown(points_, Run(*next_)) && dx < std::max(dy, 2) &&
           dx <= std::max(height >> 1, 2) && dy >= 2 * height;
  }

  // These symbols have small strokes of their own; only one that is low and outside can be a mark.
  bool TailBelongsToSymbol() const {
    if (!IsIn(last_.code, u"☆☺⌾♡@")) return false;
    const auto isLow = [](const RunStroke& mark, const RectHcr& rest) {
      return rest.MinY + rest.MaxY < 2 * mark.box.MinY;
    };
    const auto isLarge = [](const RunStroke& mark, const RectHcr& rest) {
      return std::min(rest.Height(), rest.Width()) + 1 < 4 * Extent(mark.box);
    };
    if (head_.box.MinX < withoutHead_.MinX && isLow(head_, withoutHead_)) {
      return isLarge(head_, withoutHead_);
    }
    return tail_.box.MaxX <= withoutTail_.MaxX || !isLow(tail_, withoutTail_) ||
           isLarge(tail_, withoutTail_);
  }

  bool TailIsSmallMark() const {
    const int letterHeight = std::min(last_.box.Height(), beforeLast_.box.Height());
    return 0.25 * std::min(withoutTail_.Height(), ascent_) >= Extent(tail_.box) &&
           IsLow(tail_, withoutTail_) && (IsOneChar() || tail_.box.Height() < 0.7 * letterHeight) &&
           StartsBehind(tail_, last_.box) && tail_.box.Width() < 0.3 * withoutTail_.Width() &&
           !KeepsLastStroke(last_.code);
  }

  // The stem under its dot, or the dot over its stem.
  bool TailBelongsToLetter() const {
    const RectHcr& tail = tail_.box;
    const RectHcr& other = BeforeTail().box;
    return IsDottedLetter(last_) && ((tail.MaxY > other.MinY && tail.Height() > other.Height()) ||
                                     (tail.MaxY < other.MinY && tail.Height() < other.Height()));
  }

  bool TailBelongsToExclamation() const {
    return next_ && next_->code == u'!' && CountPenLifts(*next_) == 1 &&
           tail_.box.MinY > next_->box.MaxY && tail_.box.Height() < next_->box.Height() / 5;
  }

  bool TailIsLowMark() const {
    const int height = last_.box.Height();
    const int right = withoutTail_.MaxX;
    return tail_.box.MinY > last_.box.MaxY - height / 4 && !IsAttachPunctuation(last_.code) &&
           !IsDevanagariCode(last_.code) && !IsIn(last_.code, u"ДЦШдцш") &&
           tail_.box.MinX > right - height / 4 && right < tail_.First().x &&
           (!next_ || next_->box.MinX - right > 2 * height / 3);
  }

  const Sentence& sentence_;
  int word_;
  std::span<const RunStroke> strokes_;
  const RunStroke& head_;
  const RunStroke& tail_;
  RectHcr withoutHead_;
  RectHcr withoutTail_;
  const HwrCharHyp& first_;
  const HwrCharHyp& last_;
  const HwrCharHyp& beforeLast_;
  const HwrCharHyp* previous_;  // the facing characters of the neighbouring words
  const HwrCharHyp* next_;
  InkView points_;
  const stBaselineHcr& band_;
  int ascent_;
};

// Moves `word` behind the mark. False when the word needs no look at its other end.
bool CutLeadingMark(Sentence& sentence, int& word, const PassContext& context) {
  const WordStrokes collected = CollectWordStrokes(sentence, word);
  const auto& strokes = collected.strokes;
  // A word of more strokes than there is room for counts as having none.
  if (!collected.whole || strokes.size() < 2) return false;
  const Cut cut = WordEdges(sentence, word, strokes, context).LeadingMark();
  if (cut.code == 0) return !cut.endsWord;
  if (!CutStroke(sentence, word, strokes.front(), WordEnd::kHead, cut.code)) return false;
  ++word;
  return true;
}

// True when a word was added behind this one.
bool CutTrailingMark(Sentence& sentence, int word, const PassContext& context) {
  const WordStrokes collected = CollectWordStrokes(sentence, word);
  if (!collected.whole || collected.strokes.size() < 2 ||
      collected.Of(sentence.CharNum(word) - 1).empty()) {
    return false;
  }
  const RunStroke& tail = collected.strokes.back();
  const WordEdges edges(sentence, word, collected.strokes, context);
  if (edges.IsExclamationAfterDigit()) {
    const bool cut =
        edges.TailStandsBesideHead() && CutStroke(sentence, word, tail, WordEnd::kTail);
    if (cut) sentence.Last(word).code = u'1';
    return cut;
  }
  const char16_t code = edges.TrailingMark();
  return code != 0 && CutStroke(sentence, word, tail, WordEnd::kTail, code);
}

}  // namespace

void CutEdgeMarks(Sentence& sentence, const PassContext& context) {
  for (int word = 0; word < sentence.WordNum(); ++word) {
    if (CutLeadingMark(sentence, word, context) && CutTrailingMark(sentence, word, context)) ++word;
  }
}

}  // namespace HWR::eurpost

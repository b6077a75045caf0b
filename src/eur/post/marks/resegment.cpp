#include "eur/post/marks/resegment.h"

#include <cstdlib>

#include "core/box_relations.h"
#include "eur/post/code_sets.h"

namespace HWR::eurpost {
namespace {

bool IsClosedPair(const HwrCharHyp& mark) { return StrokeNum(mark) == 2 && EndsAtPenUp(Run(mark)); }

bool RunsOnFromLetter(const Sentence& sentence, const HwrCharHyp& mark, InkView points) {
  return HasInkBefore(sentence, mark) && ContinuesStroke(points, mark);
}

void ReturnLetterEnds(Sentence& sentence, int word, InkView points) {
  for (int i = 1; i < sentence.CharNum(word); ++i) {
    HwrCharHyp& mark = sentence.At(word, i);
    const bool isLast = i + 1 == sentence.CharNum(word);
    if (IsIn(mark.code, isLast ? u",.':;" : u",.'") && RunsOnFromLetter(sentence, mark, points) &&
        IsClosedPair(mark)) {
      ReturnFirstStroke(mark, sentence.At(word, i - 1));
    }
  }
}

// A lone mark of two strokes may be two dots, or a mark with a stray stroke far to its upper left.
void SortOutStrokePair(Sentence& sentence, int& word, const PassContext& context) {
  HwrCharHyp& mark = sentence.First(word);
  if (!IsIn(mark.code, u"',.:;") || !IsClosedPair(mark) || !HasInkBefore(sentence, mark) ||
      ContinuesStroke(context.Points(), mark)) {
    return;
  }
  const auto strokes = SplitCharIntoStrokes(mark);
  const bool leftFirst = strokes[0].box.MinX <= strokes[1].box.MinX;
  const RunStroke& left = strokes[leftFirst ? 0 : 1];
  const RunStroke& right = strokes[leftFirst ? 1 : 0];

  if (IsDotGroupLanguage(context.Language()) && !context.info.fullStopList.empty() &&
      mark.code == u',' && left.PointNum() < 7 && right.PointNum() < 7 &&
      right.box.MinX - left.box.MinX >
          std::max(2 * std::abs(right.First().y - left.First().y), 5)) {
    if (!CutStroke(sentence, word, strokes[0], WordEnd::kHead)) return;
    ++word;
    mark.code = u'.';
    if (!leftFirst) return;
  }

  const int core = context.Baseline().CoreHeight();
  const int middle = context.Baseline().CoreMiddle();
  if (right.box.MinX - left.box.MaxX <= core || right.box.MinY - left.box.MaxY <= (core >> 1) ||
      left.box.MaxY >= middle || middle >= right.box.MinY) {
    return;
  }
  const bool isStop = mark.code == u':' || (mark.code != u';' && right.PointNum() < 4);
  mark.code = isStop ? u'.' : u',';
  mark.box = right.box;
  SetRun(mark, right.points);
}

// A last mark that never left the paper is the tail of the letter before it.
void AbsorbDrawnOnMark(Sentence& sentence, int word, InkView points) {
  const int charNum = sentence.CharNum(word);
  const HwrCharHyp& mark = sentence.Last(word);
  if (charNum > 1 && mark.code != u'@' && IsAttachPunctuation(mark.code) &&
      RunsOnFromLetter(sentence, mark, points) && StrokeNum(mark) == 1 &&
      AppendInk(sentence.At(word, charNum - 2), Run(mark))) {
    sentence.Word(word).charIdx.pop_back();  // Its slot stays taken, which keeps the slot order.
  }
}

bool IsRowOfDots(std::span<const RunStroke> strokes, int maxSize, int minGap) {
  for (size_t i = 0; i < strokes.size(); ++i) {
    if (Extent(strokes[i].box) > maxSize) return false;
    if (i > 0 && GapX(strokes[i - 1].box, strokes[i].box) < minGap) return false;
  }
  return true;
}

bool EndsInOnlyTripleDash(const Sentence& sentence, int word) {
  const auto characters = sentence.Chars(word);
  const auto dash = std::ranges::find_if(
      characters, [](const HwrCharHyp& c) { return c.code == u'-' && StrokeNum(c) == 3; });
  return characters.end() - dash == 1;
}

// Moves `word` to the dots. False when the slots have run out.
bool SplitTripleDash(Sentence& sentence, int& word, int core) {
  const int charNum = sentence.CharNum(word);
  if (charNum + 2 > kMaxWordChars) return true;
  if (charNum > 1 && sentence.WordNum() >= kMaxSentenceWords) return true;

  // Taken before the test, since even a slot that is given back changes the slot order.
  SlotPool& slots = sentence.Slots();
  const HwrCharHyp blank{.code = u'.', .runCount = 1, .box = {}};
  const auto second = slots.AllocCharHypSlot(blank);
  if (!second) return false;
  const auto third = slots.AllocCharHypSlot(blank);
  const auto strokes = SplitCharIntoStrokes(sentence.Last(word));
  if (!third || !IsRowOfDots(strokes, core, core >> 2)) {
    slots.Free(*second);
    if (third) slots.Free(*third);
    return third.has_value();
  }

  sentence.Word(word).charIdx.push_back(*second);
  sentence.Word(word).charIdx.push_back(*third);
  for (int i = 0; i < 3; ++i) {
    HwrCharHyp& dot = sentence.At(word, charNum - 1 + i);
    dot.code = u'.';
    dot.box = strokes[i].box;
    SetRun(dot, strokes[i].points.first(1));
  }
  if (InsertWordRecord(sentence, word, charNum - 2)) ++word;
  return true;
}

// Two more dots beside a single full stop.
void SplitDoubleDash(Sentence& sentence, int word, int core) {
  if (!sentence.IsLone(word, u'-')) return;
  const auto strokes = SplitCharIntoStrokes(sentence.First(word));
  const Neighbours around = sentence.AroundInText({word, 0});
  if (strokes.size() == 2 && (around.previous == u'.') != (around.next == u'.') &&
      IsRowOfDots(strokes, core, core >> 1) &&
      CutStroke(sentence, word, strokes[1], WordEnd::kTail)) {
    sentence.First(word).code = u'.';
  }
}

// Whether the mark is dots at all is judged by the strokes of all its runs; how they lie, by those
// of its first run.
void ReadLoneMarkAsDots(Sentence& sentence) {
  HwrCharHyp& mark = sentence.First(0);
  if (sentence.CharTotal() != 1 || !IsIn(mark.code, u"',._")) return;
  const WordStrokes all = CollectWordStrokes(sentence, 0);
  const size_t total = all.whole ? all.strokes.size() : 0;
  if (total != 2 && total != 3) return;
  auto strokes = SplitCharIntoStrokes(mark);
  if (strokes.size() == 2 && strokes[0].box.MaxY < strokes[1].box.MinY) mark.code = u':';
  if (strokes.size() != 3) return;
  std::ranges::sort(strokes, {}, [](const RunStroke& stroke) { return stroke.box.MinX; });
  if (IsRowOfDots(strokes, kMaxCoordinate, 1)) mark.code = u'…';
}

bool FormColon(const RectHcr& a, const RectHcr& b, const stBaselineHcr& band) {
  const RectHcr& upper = a.MinY < b.MinY ? a : b;
  const RectHcr& lower = a.MinY < b.MinY ? b : a;
  const int gap = upper.MinX >= lower.MinX ? upper.MinX - lower.MaxX : lower.MinX - upper.MaxX;
  return upper.MaxY < band.CoreMiddle() && band.CoreMiddle() < lower.MinY &&
         3 * std::max({Extent(upper), Extent(lower), gap}) < 2 * (band.CoreHeight() + 1);
}

// Joins the word's dot with the one before it.
bool JoinColon(Sentence& sentence, int word, const stBaselineHcr& band) {
  HwrCharHyp& kept = sentence.First(word - 1);
  const HwrCharHyp& added = sentence.First(word);
  if (!HasInk(kept) || !HasInk(added) || !FormColon(kept.box, added.box, band)) return false;
  kept.code = u':';
  kept.runCount = 2;
  SetRun(kept, Run(added), 1);
  RemoveChar(sentence, {word, 0});
  return true;
}

// Makes full stops of the three dots that end with `word`, if they follow each other.
bool UnifyEllipsis(Sentence& sentence, int word) {
  for (const int left : {word - 2, word - 1}) {
    if (sentence.First(left).box.MaxX > sentence.First(left + 1).box.MinX) return false;
  }
  for (int dot = word - 2; dot <= word; ++dot) sentence.First(dot).code = u'.';
  return true;
}

}  // namespace

void PostProc_ReSegPunc(Sentence& sentence, const PassContext& context) {
  CutEdgeMarks(sentence, context);
  for (int word = 0; word < sentence.WordNum(); ++word) {
    ReturnLetterEnds(sentence, word, context.Points());
    if (sentence.CharNum(word) == 1) SortOutStrokePair(sentence, word, context);
  }
  for (int word = 0; word < sentence.WordNum(); ++word) {
    AbsorbDrawnOnMark(sentence, word, context.Points());
  }
  const int core = context.Baseline().CoreHeight();
  for (int word = 0; word < sentence.WordNum(); ++word) {
    if (EndsInOnlyTripleDash(sentence, word) && !SplitTripleDash(sentence, word, core)) return;
    SplitDoubleDash(sentence, word, core);
  }
}

void JoinDotPunctuation(Sentence& sentence, const PassContext& context) {
  if (sentence.WordNum() == 0) return;
  ReadLoneMarkAsDots(sentence);

  const auto isDot = [&](int word) {
    return sentence.IsLone(word, u'.') || sentence.IsLone(word, u',');
  };
  int dots = 0;  // in a row, up to this word
  for (int word = 0; word < sentence.WordNum(); ++word) {
    dots = isDot(word) ? dots + 1 : 0;
    if (dots == 3) {
      dots = UnifyEllipsis(sentence, word) ? 0 : 2;
    } else if (dots == 2 && word + 1 < sentence.WordNum() && !isDot(word + 1) &&
               JoinColon(sentence, word, context.Baseline())) {
      dots = 0;
      --word;
    }
  }
}

}  // namespace HWR::eurpost

/*
 * Corrects the dots of Devanagari words by the geometry of their strokes, changing codes, boxes
 * and ink runs together. In a word, WordMarks first cuts off a trailing anusvara, then folds a
 * tiny second character into the letter of a two-character word, and then walks the characters in
 * order. At each one, a dot at its start may go back to the character before it, and only then is
 * its own ink read. Runs are slices of shared ink, so giving a dot away moves the border between
 * neighbours. Lone upright strokes become danda in a separate pass.
 */
#include "eur/post/scripts/devanagari_marks.h"

#include <cstdlib>

#include "eur/post/char_ink.h"
#include "eur/post/code_sets.h"
#include "eur/post/scripts/devanagari_codes.h"

namespace HWR::eurpost {
namespace {

constexpr char16_t kCandrabindu = 0x0901;
constexpr char16_t kAnusvara = 0x0902;
constexpr char16_t kNga = 0x0919;  // dda with a dot at its right
constexpr char16_t kDda = 0x0921;
constexpr char16_t kCandra = 0x0945;  // candrabindu without its dot

constexpr char16_t Dotted(char16_t code) {
  return code == kCandra ? kCandrabindu : WithNukta(code);
}
constexpr char16_t Undotted(char16_t code) {
  return code == kCandrabindu ? kCandra : WithoutNukta(code);
}
constexpr bool TakesDot(char16_t code) { return Dotted(code) != code; }
// Nga does not count as dotted here, so ReadOwnDot leaves a nga from the model alone.
constexpr bool HasDot(char16_t code) { return Undotted(code) != code; }

// Twice the distance by which the centre of `mark` lies below that of `box`.
int Drop(const RectHcr& mark, const RectHcr& box) {
  return mark.MinY + mark.MaxY - box.MinY - box.MaxY;
}
// The centre must lie more than about a quarter of the box height below the middle: in a box from
// 0 to 100, a mark from 70 to 90 gives 160 - 100 = 60, above 50, while 60 to 80 gives only 40.
bool IsLowIn(const RectHcr& mark, const RectHcr& box) { return Drop(mark, box) > box.Height() / 2; }
bool IsRightOfCentre(const RectHcr& mark, const RectHcr& box) {
  return mark.MinX + mark.MaxX > box.MinX + box.MaxX;
}
bool IsUpperRight(const RectHcr& mark, const RectHcr& box) {
  return IsRightOfCentre(mark, box) && Drop(mark, box) < 0;
}

bool IsNarrowIn(const RectHcr& mark, const RectHcr& box) {
  return 4 * (mark.Width() + 1) < box.Width() + 1;
}
bool IsFlatIn(const RectHcr& mark, const RectHcr& box) {
  return 4 * (mark.Height() + 1) < box.Height() + 1;
}
bool IsSmallIn(const RectHcr& mark, const RectHcr& box) {
  return IsNarrowIn(mark, box) && IsFlatIn(mark, box);
}

// Such a stroke only continues the one that `point` belongs to.
bool StartsNear(const RunStroke& stroke, Point point) {
  return std::abs(stroke.First().x - point.x) <= stroke.box.Width() &&
         std::abs(stroke.First().y - point.y) <= stroke.box.Height();
}

HwrCharHyp MarkOf(char16_t code, InkView pairs) {
  HwrCharHyp mark;
  mark.code = code;
  mark.runCount = 1;
  mark.box = BoxOf(pairs);
  SetRun(mark, pairs);
  return mark;
}

void KeepOnly(HwrCharHyp& character, InkView pairs) {
  SetRun(character, pairs);
  character.box = BoxOf(pairs);
}

class WordMarks {
 public:
  WordMarks(Sentence& sentence, int word, const PassContext& context)
      : sentence_(sentence),
        word_(word),
        points_(context.Points()),
        text_{0, 0, context.Baseline().top, context.Baseline().bottom} {}

  void Process() {
    SplitOffAnusvara();
    if (sentence_.CharNum(word_) == 2) AbsorbTinySecondChar();
    for (int index = 0; index < sentence_.CharNum(word_); ++index) {
      if (index > 0) {
        // The nukta stands as its own character, so a letter that ReadOwnDot has already dotted
        // gives its dot up: 0x095C before a nukta becomes 0x0921, and HindiSelfDefCodeToRawCode
        // joins the two again.
        if (At(index).code == kNukta) At(index - 1).code = Undotted(At(index - 1).code);
        // Must come before ReadOwnDot, which could otherwise count the borrowed dot as this
        // character's own.
        ReturnDotToPrevious(index);
      }
      ReadOwnDot(index);
    }
  }

 private:
  HwrCharHyp& At(int index) const { return sentence_.At(word_, index); }

  // Under a tenth of the text height: at a height of 199, a length of 19 is tiny and 20 is not.
  bool IsTiny(int length) const { return 10 * length < text_.Height() + 1; }
  bool IsTiny(const RectHcr& box) const {
    return IsTiny(box.Width() + 1) && IsTiny(box.Height() + 1);
  }

  // The pair `distance` places before a piece of the ink; a pen lift before the ink's start.
  Point Before(InkView pairs, int distance) const {
    const int at = OffsetOf(pairs, points_) - distance;
    return at >= 0 ? points_[at] : kStrokeEnd;
  }
  // The character's run takes in the pairs behind it.
  void Lengthen(HwrCharHyp& character, size_t pairs) const {
    const InkView rest = points_.subspan(OffsetOf(Run(character), points_));
    // The run stays one slice, so the pairs to take in must lie directly behind it; the length
    // stops at the end of the ink.
    SetRun(character, rest.first(std::min(Run(character).size() + pairs, rest.size())));
  }

  void SplitOffAnusvara() {
    HwrCharHyp& last = sentence_.Last(word_);
    const bool hasUpperSign = IsIn(last.code, u"\u0901\u0902\u0903\u090D\u0911\u0919\u0945\u0949");
    if (!IsDevanagariCode(last.code) || hasUpperSign) return;
    const auto strokes = SplitCharIntoStrokes(last);
    if (strokes.size() < 2) return;

    const RunStroke& dot = strokes.back();
    if (!IsTiny(dot.box) || !IsRightOfCentre(dot.box, last.box) || Drop(dot.box, text_) >= 0)
      return;
    // The ink leaves the letter only after the insertion has worked, so a full word or slot pool
    // loses no strokes.
    if (InsertChar(sentence_, {word_, sentence_.CharNum(word_)}, MarkOf(kAnusvara, dot.points))) {
      KeepOnly(last, Run(last).first(dot.start));
    }
  }

  // A nukta that is only the end of the letter's stroke, or a vowel sign that is only a nukta.
  void AbsorbTinySecondChar() {
    HwrCharHyp& letter = At(0);
    const HwrCharHyp& mark = At(1);
    if (!HasInk(letter) || !HasInk(mark) || !IsTiny(mark.box)) return;

    if (mark.code == kNukta) {
      const Point start = Run(mark).front();
      const Point before = Before(Run(mark), 1);
      if (!IsTiny(start.x - before.x) || !IsTiny(start.y - before.y)) return;
    } else {
      // Anusvara is not in the set, so the dot that SplitOffAnusvara may just have made the second
      // character is not folded back.
      const bool looksLikeDot = IsIn(mark.code, u"\u093E\u0941\u0942\u0943\u0945\u0947\u0948");
      const bool isInPlace =
          letter.code == kDda ? IsRightOfCentre(mark.box, letter.box) : Drop(mark.box, text_) > 0;
      if (!looksLikeDot || !isInPlace || !TakesDot(letter.code) || !EndsAtPenUp(Run(letter)))
        return;
      letter.code = Dotted(letter.code);
    }
    letter.box.Include(mark.box);
    Lengthen(letter, Run(mark).size());
    // The letter remains, so the word is not erased and word_ stays valid for the loop in Process.
    RemoveChar(sentence_, {word_, 1});
  }

  // The decoder may start a character with the dot of the one before it.
  void ReturnDotToPrevious(int index) {
    HwrCharHyp& previous = At(index - 1);
    HwrCharHyp& character = At(index);
    // A letter that already has its dot no longer takes one, so it cannot collect a second.
    if (!HasInk(previous) || !(TakesDot(previous.code) || IsNuktaCluster(previous.code))) return;
    const auto strokes = SplitCharIntoStrokes(character);
    if (strokes.size() < 2) return;

    const RunStroke& dot = strokes.front();
    if (!IsSmallIn(dot.box, character.box) || !StartsAtPenDown(points_, dot.points)) return;
    if (dot.box.MinX < previous.box.MinX || dot.box.MaxX > previous.box.MaxX) return;
    const bool makesNga = previous.code == kDda && IsUpperRight(dot.box, previous.box);
    if (!makesNga && !IsLowIn(dot.box, previous.box)) return;

    // The added 1 is the pen lift behind the dot: with start 0 and 4 points, 5 pairs go and the
    // character begins at its sixth.
    const InkView dotPairs = Run(character).first(dot.start + dot.PointNum() + 1);
    if (IsNuktaCluster(previous.code)) {
      if (!InsertChar(sentence_, {word_, index}, MarkOf(kNukta, dotPairs))) return;
    } else {
      previous.code = makesNga ? kNga : Dotted(previous.code);
      previous.box.Include(dot.box);
      Lengthen(previous, dotPairs.size());
    }
    // The reference names the slot, so it still means the right character after an insertion has
    // moved its index up by one.
    KeepOnly(character, Run(character).subspan(dotPairs.size()));
  }

  bool IsDot(int index, std::span<const RunStroke> strokes, size_t which) const {
    const RunStroke& stroke = strokes[which];
    if (!IsSmallIn(stroke.box, At(index).box) || !EndsAtPenUp(points_, stroke)) return false;
    // The first stroke of the text has no ink before it to be compared with.
    if (word_ == 0 && index == 0 && which == 0) return true;
    return StartsAtPenDown(points_, stroke.points) &&
           !StartsNear(stroke, Before(stroke.points, 2)) &&
           (which == 0 || !StartsNear(stroke, strokes[which - 1].First()));
  }

  // A cluster has no code for its dotted form, so its nukta becomes a character.
  void SplitOffNukta(int index) {
    HwrCharHyp& cluster = At(index);
    const auto strokes = SplitCharIntoStrokes(cluster);
    if (strokes.size() < 2 || !IsDot(index, strokes, strokes.size() - 1)) return;
    const RunStroke& dot = strokes.back();
    if (!IsLowIn(dot.box, cluster.box)) return;
    // IsDot has found the pen lift behind the dot, so the extra pair exists and goes along with
    // it.
    const InkView dotPairs(dot.points.data(), dot.points.size() + 1);
    if (InsertChar(sentence_, {word_, index + 1}, MarkOf(kNukta, dotPairs))) {
      KeepOnly(cluster, Run(cluster).first(dot.start));
    }
  }

  // Whether a letter has its dot is decided by the ink, whatever the model said.
  void ReadOwnDot(int index) {
    HwrCharHyp& character = At(index);
    if (IsNuktaCluster(character.code)) return SplitOffNukta(index);
    if (!TakesDot(character.code) && !HasDot(character.code)) return;
    const auto strokes = SplitCharIntoStrokes(character);
    if (!strokes.empty()) character.code = CodeByDots(index, strokes);
  }

  char16_t CodeByDots(int index, std::span<const RunStroke> strokes) const {
    // Starts from the undotted letter, so a dotted code without a fitting stroke loses its dot:
    // 0x095C becomes 0x0921.
    const char16_t base = Undotted(At(index).code);
    const RectHcr& box = At(index).box;
    for (size_t i = 0; i < strokes.size(); ++i) {
      const RectHcr& mark = strokes[i].box;
      if (base == kCandra) {
        if (IsNarrowIn(mark, box) || IsFlatIn(mark, box)) return kCandrabindu;
      } else if (IsDot(index, strokes, i)) {
        if (base == kDda && IsUpperRight(mark, box)) return kNga;
        if (IsLowIn(mark, box)) return Dotted(base);
      }
    }
    return base;
  }

  Sentence& sentence_;
  int word_;
  InkView points_;
  RectHcr text_;  // only its top and bottom
};

}  // namespace

void ProcessDevanagariMarks(Sentence& sentence, const PassContext& context) {
  for (int word = 0; word < sentence.WordNum(); ++word)
    WordMarks(sentence, word, context).Process();
}

void RestoreDanda(Sentence& sentence, const PassContext&) {
  for (int word = 1; word < sentence.WordNum(); ++word) {
    char16_t& code = sentence.First(word).code;
    // Danda lies in the Devanagari range itself, so a second lone stroke behind a restored danda
    // is converted too.
    if (sentence.CharNum(word) == 1 && IsIn(code, u"/1\\|") &&
        IsDevanagariCode(sentence.Last(word - 1).code)) {
      code = kDanda;
    }
  }
}

}  // namespace HWR::eurpost

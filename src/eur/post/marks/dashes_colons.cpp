#include "eur/post/marks/dashes_colons.h"

#include <cstdlib>

#include "eur/post/code_sets.h"
#include "eur/post/marks/mark_ink.h"

namespace HWR::eurpost {
namespace {

int Rise(const RunStroke& a, const RunStroke& b) {
  return std::abs(a.box.CenterY() - b.box.CenterY());
}

// The step from the first stroke's start to the second's.
struct Step {
  explicit Step(std::span<const RunStroke> strokes)
      : dx(strokes[1].First().x - strokes[0].First().x),
        dy(strokes[1].First().y - strokes[0].First().y) {}
  bool IsSideways() const { return dx > std::max(2 * dy, 5); }

  int dx;
  int dy;
};

bool StartsWithTwoDots(std::span<const RunStroke> strokes) {
  const Step step(strokes);
  return step.IsSideways() &&
         step.dx > std::max({Rise(strokes[0], strokes[1]), strokes[0].box.Height(),
                             strokes[1].box.Height()});
}

bool AreThreeDots(std::span<const RunStroke> strokes) {
  if (strokes.size() != 3) return false;
  const int pitch = Step(strokes).dx;
  return Rise(strokes[0], strokes[1]) <= pitch / 2 && Rise(strokes[1], strokes[2]) <= pitch / 2 &&
         std::ranges::all_of(strokes, [pitch](const RunStroke& stroke) {
           return stroke.PointNum() > 5 && stroke.box.Height() < pitch;
         });
}

// Makes two full stops of a lone character, and moves `word` to the second.
void CutFirstDot(Sentence& sentence, int& word, const RunStroke& dot) {
  if (CutStroke(sentence, word, dot, WordEnd::kHead)) sentence.First(++word).code = u'.';
}

// A dash wholly above or below the core zone.
char16_t ReadDashByPlace(const RectHcr& box, const RunStroke& stroke, const PassContext& context) {
  const stBaselineHcr& band = context.Baseline();
  const bool narrow = static_cast<int>(0.7 * band.CoreHeight()) > box.Width();
  const bool inText = !IsNumericType(context.TextType());
  if (box.MaxY < band.upperLine) {
    const bool upright = box.Height() > box.Width() && stroke.First().y < stroke.Last().y;
    return narrow && inText && upright ? u'\'' : u'-';
  }
  if (box.MinY <= band.baseLine) return u'-';
  if (narrow) return u'.';
  return inText && box.MinY > (band.baseLine + band.bottom) / 2 ? u'_' : u'-';
}

bool IsDotLikeDash(const HwrCharHyp& dash, bool endsText, const stBaselineHcr& band) {
  if (PairNum(dash) > 7) return false;
  const int quarter = band.CoreHeight() / 4;
  const int width = dash.box.Width();
  const int height = dash.box.Height();
  if ((height < quarter && width < 2 * quarter) || (height <= 5 && width <= 11)) return true;
  const int thickness = std::min(width, height);
  return endsText && dash.box.MinY > band.CoreMiddle() && thickness < quarter && thickness <= 5;
}

// Whether the previous word's last stroke could be this colon's other dot.
bool MayHaveLentDot(const Sentence& sentence, int word, InkView points) {
  int lifts = 0;
  for (const HwrCharHyp& character : sentence.Chars(word - 1)) lifts += CountPenLifts(character);
  const auto strokes = SplitCharIntoStrokes(sentence.Last(word - 1));
  return lifts >= 2 && strokes.size() >= 2 && StartsAtPenDown(points, strokes.back().points) &&
         StartsAtPenDown(points, Run(sentence.First(word)));
}

// Cuts dots that continue the row off the words on both sides. False after a refused cut.
bool CutNeighbourDots(Sentence& sentence, int& word, std::span<const RunStroke> dots) {
  const Step step(dots);
  const auto linesUp = [&](const RunStroke& stroke, const RunStroke& beside) {
    return stroke.PointNum() < 7 && Rise(stroke, dots[0]) <= step.dx / 2 &&
           std::abs(stroke.First().y - beside.First().y) < 5 * std::abs(step.dy);
  };
  if (word > 0) {
    const WordStrokes previous = CollectWordStrokes(sentence, word - 1);
    if (previous.strokes.size() >= 2) {
      const RunStroke& last = previous.strokes.back();
      if (linesUp(last, dots[0]) && last.First().x < dots[0].First().x &&
          last.box.Height() < step.dx) {
        if (!CutStroke(sentence, word - 1, last, WordEnd::kTail)) return false;
        ++word;
      }
    }
  }
  if (word + 1 == sentence.WordNum()) return true;
  const auto next = CollectWordStrokes(sentence, word + 1).strokes;
  const bool continuesRow =
      next.size() >= 2 && linesUp(next[0], dots[1]) && next[0].First().x > dots[1].First().x;
  return !continuesRow || CutStroke(sentence, word + 1, next[0], WordEnd::kHead);
}

void SplitFlatColon(Sentence& sentence, int& word, std::span<const RunStroke> dots, int language) {
  const Step step(dots);
  const int twoHeights = 2 * dots[0].box.Height();
  const bool dotGroup = IsDotGroupLanguage(language);
  if ((!dotGroup || language == kLangThai) && step.IsSideways() && step.dx >= twoHeights &&
      step.dy <= std::max(twoHeights, 3)) {
    CutFirstDot(sentence, word, dots[0]);
  } else if (dotGroup && StartsWithTwoDots(dots)) {
    const bool three = CountPenLifts(sentence.First(word)) == 3 && AreThreeDots(dots);
    if (three ? CutStroke(sentence, word, dots[2], WordEnd::kTail)
              : CutNeighbourDots(sentence, word, dots)) {
      CutFirstDot(sentence, word, dots[0]);
    }
  }
}

bool IsHighAbove(const HwrCharHyp& colon, const HwrCharHyp& previous) {
  return 5 * colon.box.MinY < previous.box.MinY + previous.box.MaxY && !IsIn(previous.code, u",.");
}

}  // namespace

void ResolveDashChar(HwrCharHyp& character, const PassContext& context) {
  if (character.code != u'-') return;
  const auto strokes = SplitCharIntoStrokes(character);
  if (strokes.size() != 1) return;
  const stBaselineHcr& band = context.Baseline();
  const RectHcr& box = character.box;
  const bool isDot = PairNum(character) <= 3 || Extent(box) < 3 ||
                     (Extent(box) < band.CoreHeight() / 4 && box.MinY > band.CoreMiddle());
  character.code = isDot ? u'.' : ReadDashByPlace(box, strokes[0], context);
}

void ResolveDashStrokes(Sentence& sentence, CharPos& pos, const PassContext& context) {
  HwrCharHyp& dash = sentence.At(pos);
  if (dash.code != u'-' || sentence.CharTotal() <= kFewChars) return;
  const auto strokes = SplitCharIntoStrokes(dash);
  if (strokes.size() == 1) {
    const bool isDot = IsDotLikeDash(dash, !sentence.Next(pos), context.Baseline());
    dash.code = isDot ? u'.' : ReadDashByPlace(dash.box, strokes[0], context);
    return;
  }
  if (IsNumericType(context.TextType()) || sentence.CharNum(pos.word) != 1) return;
  if ((strokes.size() == 2 && StartsWithTwoDots(strokes)) ||
      (AreThreeDots(strokes) && CutStroke(sentence, pos.word, strokes[2], WordEnd::kTail))) {
    CutFirstDot(sentence, pos.word, strokes[0]);
  }
}

void ResolveColonChar(Sentence& sentence, const PassContext& context) {
  for (int word = 1; word < sentence.WordNum(); ++word) {
    if (!sentence.IsLone(word, u':')) continue;
    HwrCharHyp& colon = sentence.First(word);
    const int strokeNum = StrokeNum(colon);
    if (CountPenLifts(colon) != strokeNum) continue;
    if (strokeNum == 1 && !MayHaveLentDot(sentence, word, context.Points())) colon.code = u'.';
    if (strokeNum == 2 && ContinuesStroke(context.Points(), colon)) {
      colon.code = u'.';
      ReturnFirstStroke(colon, sentence.Last(word - 1));
    }
  }
}

void ResolveColonStrokes(Sentence& sentence, const PassContext& context) {
  for (int word = 0; word < sentence.WordNum(); ++word) {
    if (!sentence.IsLone(word, u':')) continue;
    HwrCharHyp& colon = sentence.First(word);
    const auto dots = CollectWordStrokes(sentence, word).strokes;
    const int lifts = CountPenLifts(colon);
    if (lifts == 1 && !dots.empty() && Extent(dots[0].box) < context.Baseline().CoreHeight() / 2) {
      colon.code = u'.';
    }
    if (lifts > 1 && dots.size() >= 2 &&
        (word == 0 || !IsHighAbove(colon, sentence.Last(word - 1)))) {
      SplitFlatColon(sentence, word, dots, context.Language());
    }
  }
}

}  // namespace HWR::eurpost

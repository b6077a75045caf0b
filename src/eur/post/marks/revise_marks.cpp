#include "eur/post/marks/revise_marks.h"

#include <cstdlib>

#include "eur/post/code_sets.h"
#include "eur/post/line_layout.h"
#include "eur/post/marks/dashes_colons.h"
#include "eur/post/marks/mark_ink.h"

namespace HWR::eurpost {
namespace {

constexpr char16_t kArabicDecimalSeparator = 0x066B;

bool IsComma(char16_t code) { return code == u',' || code == kArabicComma; }
bool IsDescender(char16_t code) { return IsIn(code, u"fgjpqyÿ") || IsIn(code, u"дзруцщқңұ"); }
bool HasCommas(int textType) { return !IsAnyOf(textType, kTypePhone, kTypeCalculator); }

void SortCommasFromApostrophes(Sentence& sentence, const stBaselineHcr& band) {
  for (HwrCharHyp& mark : sentence.Chars()) {
    const RectHcr& box = mark.box;
    if (mark.code == u',' && box.CenterY() < band.CoreMiddle() && box.MaxY < band.baseLine) {
      mark.code = u'\'';
    } else if (mark.code == u'\'' && box.CenterY() > band.CoreMiddle() &&
               box.MinY > band.upperLine) {
      mark.code = u',';
    }
  }
}

void RestoreDotCom(Sentence& sentence) {
  for (int word = 0; word + 1 < sentence.WordNum(); ++word) {
    if ((sentence.IsLone(word, u',') || sentence.IsLone(word, kArabicDecimalSeparator)) &&
        sentence.Text(word + 1) == u"com") {
      sentence.First(word).code = u'.';
    }
  }
}

void ReadHookAsComma(Sentence& sentence, CharPos pos, const stBaselineHcr& band) {
  HwrCharHyp& mark = sentence.At(pos);
  if (mark.code == u'.' && mark.box.MaxY > band.baseLine && sentence.Next(pos) &&
      Travel(Run(mark)).IsHook()) {
    mark.code = u',';
  }
}

bool IsDotLikeComma(const HwrCharHyp& comma, const stBaselineHcr& band) {
  const int size = Extent(comma.box);
  return comma.box.MinY > band.CoreMiddle() &&
         ((PairNum(comma) <= 3 && size < band.CoreHeight() / 4) ||
          (size < band.CoreHeight() / 2 && !Travel(Run(comma)).RunsMainlyDown()));
}

// The dot group's test, which lets more commas pass for dots.
bool IsRoughlyDot(const HwrCharHyp& comma, int core) {
  const int half = core / 2;
  const int size = Extent(comma.box);
  const Travel travel(Run(comma));
  if (size < half && !travel.RunsMainlyDown()) return true;
  if (PairNum(comma) > 7) return false;
  if (comma.box.Height() <= core / 4 && comma.box.Width() < core / 4) return true;
  const int64_t path = std::max(travel.down + travel.up, travel.left + travel.right);
  return size < std::max(half, 6) && path < std::max(2 * half, 12) &&
         (half < 10 || !travel.IsHook());
}

bool IsLowInGroup(const Sentence& sentence, CharPos pos, const stBaselineHcr& band) {
  const int top = sentence.At(pos).box.MinY;
  const int slot = sentence.Word(pos.word).charIdx[pos.index];
  // The slot before it, which need not hold the character before it.
  return top >= band.CoreMiddle() || (slot > 0 && sentence.Slots()[slot - 1].box.MaxY < top);
}

void ReviseDotGroupMarks(Sentence& sentence, const PassContext& context) {
  const stBaselineHcr& band = context.Baseline();
  for (std::optional pos = CharPos{}; pos; pos = sentence.Next(*pos)) {
    if (HasCommas(context.TextType())) {
      ReadHookAsComma(sentence, *pos, band);
      HwrCharHyp& mark = sentence.At(*pos);
      if (IsComma(mark.code) && IsLowInGroup(sentence, *pos, band) &&
          IsRoughlyDot(mark, band.CoreHeight())) {
        mark.code = u'.';
      }
    }
    ResolveDashStrokes(sentence, *pos, context);
  }
}

void ReadShortLoneCommasAsStops(Sentence& sentence, const stBaselineHcr& band) {
  for (int word = 1; word < sentence.WordNum(); ++word) {
    HwrCharHyp& mark = sentence.First(word);
    if (!sentence.IsLone(word, u',') || mark.box.MinY <= band.upperLine) continue;
    const int height = mark.box.Height() + 1;
    const bool endsSentence = word >= 2 && word + 1 == sentence.WordNum();
    if (height < 0.2 * band.CoreHeight() || (endsSentence && height < 0.5 * band.CoreHeight())) {
      mark.code = u'.';
    }
  }
}

void ReviseMarksByShape(Sentence& sentence, const PassContext& context) {
  const bool judgeDashes = sentence.CharTotal() > kFewChars;
  for (std::optional pos = CharPos{}; pos; pos = sentence.Next(*pos)) {
    HwrCharHyp& mark = sentence.At(*pos);
    if (HasCommas(context.TextType())) {
      ReadHookAsComma(sentence, *pos, context.Baseline());
      if (IsComma(mark.code) && IsDotLikeComma(mark, context.Baseline())) mark.code = u'.';
    }
    if (judgeDashes) ResolveDashChar(mark, context);
  }
}

void ReadSmallLastMarkAsStop(Sentence& sentence, int core) {
  HwrCharHyp& mark = sentence.Last(sentence.WordNum() - 1);
  if (IsIn(mark.code, u":',-") && StrokeNum(mark) == 1 && mark.box.Height() < std::abs(core) / 3 &&
      mark.box.Width() < core / 2) {
    mark.code = u'.';
  }
}

bool IsLowGraveAccent(const Sentence& sentence, CharPos pos) {
  const auto before = sentence.Previous(pos);
  if (!before || pos != sentence.LastPos(pos.word)) return false;
  const HwrCharHyp& mark = sentence.At(pos);
  const HwrCharHyp& previous = sentence.At(*before);
  if (pos.index == 0 && !ShareLine(previous, mark)) return false;
  return previous.box.CenterY() < mark.box.MinY ||
         (IsDescender(previous.code) && before->index > 0 &&
          sentence.At(before->word, before->index - 1).box.CenterY() < mark.box.MinY);
}

bool IsHighComma(const Sentence& sentence, CharPos pos) {
  const HwrCharHyp& comma = sentence.At(pos);
  if (comma.box.MaxX == 0 && comma.box.MaxY == 0) return false;
  const auto isAbove = [&](const HwrCharHyp& other) {
    return !IsDescender(other.code) && comma.box.MaxY < other.box.CenterY();
  };
  const int word = pos.word;
  if (sentence.CharNum(word) == 1) {
    if (word > 0)
      return ShareLine(sentence.Last(word - 1), comma) && isAbove(sentence.Last(word - 1));
    return sentence.WordNum() > 1 && ShareLine(comma, sentence.First(1)) &&
           isAbove(sentence.First(1));
  }
  if (pos.index == 0) return isAbove(sentence.At(word, 1));
  const HwrCharHyp& previous = sentence.At(word, pos.index - 1);
  if (pos == sentence.LastPos(word)) return isAbove(previous);
  const HwrCharHyp& next = sentence.At(word, pos.index + 1);
  if (isAbove(previous) && isAbove(next)) return true;
  return !IsAttachPunctuation(previous.code) && !IsAttachPunctuation(next.code) &&
         comma.box.MinY <= std::max(previous.box.CenterY(), next.box.CenterY());
}

void ReviseMarksByNeighbours(Sentence& sentence) {
  for (std::optional pos = CharPos{}; pos; pos = sentence.Next(*pos)) {
    char16_t& code = sentence.At(*pos).code;
    if (code == u'`' && IsLowGraveAccent(sentence, *pos)) {
      code = u',';
    } else if (code == u',' && IsHighComma(sentence, *pos)) {
      code = u'\'';
    }
  }
}

bool SpansCoreLikeBracket(const HwrCharHyp& mark, const stBaselineHcr& band) {
  const RectHcr& box = mark.box;
  if (box.MinY >= band.upperLine || box.MaxY <= band.baseLine || box.Height() <= 2 * box.Width() ||
      StrokeNum(mark) != 1) {
    return false;
  }
  const auto above = static_cast<int>(
      std::ranges::count_if(Run(mark), [&](Point pair) { return pair.y <= band.CoreMiddle(); }));
  return above < 1.1 * (PairNum(mark) - above);
}

void ReviseQuotes(Sentence& sentence, const stBaselineHcr& band) {
  HwrCharHyp* opening = nullptr;
  for (HwrCharHyp& mark : sentence.Chars()) {
    if (mark.code == u'"' && opening) {
      opening->code = u'«';
      mark.code = u'»';
      opening = nullptr;
    } else if (mark.code == u'"' && mark.box.MinY > band.CoreMiddle()) {
      opening = &mark;
    } else if (mark.code == u'\'' && SpansCoreLikeBracket(mark, band)) {
      mark.code = u')';
    }
  }
  HwrCharHyp& first = sentence.First(0);
  if (sentence.CharTotal() == 1 && first.code == u'"' && StrokeNum(first) == 1) first.code = u',';
}

void ReadLowDashesAsUnderscores(Sentence& sentence, const stBaselineHcr& band) {
  for (HwrCharHyp& mark : sentence.Chars()) {
    if (mark.code == u'-' && mark.box.CenterY() > band.baseLine) mark.code = u'_';
  }
}

}  // namespace

void ReviseSymbolChars(Sentence& sentence, const PassContext& context) {
  const stBaselineHcr& band = context.Baseline();
  const int language = context.Language();
  const bool isText = !IsNumericType(context.TextType());

  if (isText) SortCommasFromApostrophes(sentence, band);
  if (isText && IsEnglish(language)) RestoreDotCom(sentence);
  if (IsDotGroupLanguage(language)) ReviseDotGroupMarks(sentence, context);
  if (HasCommas(context.TextType())) ReadShortLoneCommasAsStops(sentence, band);
  ReviseMarksByShape(sentence, context);
  ReadSmallLastMarkAsStop(sentence, band.CoreHeight());
  if (!isText || IsRightToLeft(language)) return;

  ReviseMarksByNeighbours(sentence);
  ResolveColonChar(sentence, context);
  ResolveColonStrokes(sentence, context);
  ReviseQuotes(sentence, band);
  ReadLowDashesAsUnderscores(sentence, band);
}

}  // namespace HWR::eurpost

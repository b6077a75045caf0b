#include "eur/post/letters/diacritics.h"

#include <utility>

#include "core/hwr_math.h"
#include "eur/post/char_ink.h"
#include "eur/post/code_sets.h"
#include "eur/post/digit_words.h"
#include "eur/post/letters/accents.h"
#include "eur/post/letters/look_alikes.h"

namespace HWR::eurpost {
namespace {

constexpr char16_t kCyrillicI = u'\u0456';

// A character with its strokes and its surroundings.
struct Letter {
  char16_t code;
  std::span<const RunStroke> strokes;
  Neighbours inWord;
  Neighbours inText;
  int language;
  InkView points;

  bool IsLone() const { return inWord.previous == 0 && inWord.next == 0; }
};

struct MarkedBody {
  explicit MarkedBody(std::span<const RunStroke> two)
      : mark(two[two[1].box.CenterY() < two[0].box.CenterY() ? 1 : 0]),
        bodyStroke(two[&mark == two.data() ? 1 : 0]),
        body(bodyStroke.box) {}

  bool MarkIsAbove() const { return mark.box.MaxY < body.MinY; }
  bool MarkIsShorter() const { return mark.box.Height() < body.Height(); }
  bool MarkIsOverBody() const {
    return MarkIsAbove() && body.MinX < mark.box.CenterX() && mark.box.CenterX() < body.MaxX;
  }

  const RunStroke& mark;
  const RunStroke& bodyStroke;
  RectHcr body;
};

bool MayCarryMarks(char16_t code) {
  return IsIn(code, u"aeoOUu0!ièéêë\u0456\u0457\u0435\u0438\u0451");
}

bool HasTwoDotsAbove(std::span<const RunStroke> three) {
  const auto lowest =
      std::ranges::max_element(three, {}, [](const RunStroke& s) { return s.box.MaxY; }) -
      three.begin();
  const RectHcr& body = three[lowest].box;
  const RectHcr& one = three[(lowest + 1) % 3].box;
  const RectHcr& other = three[(lowest + 2) % 3].box;
  const RectHcr dots = Union(one, other);
  return dots.MaxY <= body.MinY && 2 * std::abs(one.MinY - other.MinY) < body.Height() &&
         InRange(dots.CenterX(), body.MinX, body.MaxX);
}

char16_t WithUmlaut(char16_t code, int language) {
  Translate(code, u"O", u"Ö");
  if (IsGerman(language)) Translate(code, u"ao0Uu", u"äöÖÜü");
  if (IsFrench(language)) Translate(code, u"eUu", u"ëÜü");
  if (IsIberian(language)) Translate(code, u"Uu", u"Üü");
  if (language == kLangUkrainian) {
    Translate(code, u"\u0456", u"\u0457");
  } else if (IsCyrillic(language) && language != kLangSerbianCyrillic) {
    Translate(code, u"\u0435", u"\u0451");
  }
  return code;
}

char16_t DottedI(int language, bool amongCyrillic) {
  return amongCyrillic && IsCyrillic(language) && language != kLangSerbianCyrillic ? kCyrillicI
                                                                                   : u'i';
}

bool IsFreeSlash(const RunStroke& mark, InkView points) {
  const Point first = mark.First();
  const Point last = mark.Last();
  return ((first.y < last.y && first.x > last.x) || (first.y > last.y && first.x < last.x)) &&
         mark.PointNum() >= 4 && StartsAtPenDown(points, mark.points);
}

char16_t LoneLetterWithSlash(char16_t code, int language) {
  if (IsSpanish(language)) Translate(code, u"a", u"á");
  if (IsSpanish(language) || language == kLangCatalan) Translate(code, u"eo0O", u"éóÓÓ");
  if (IsIberian(language)) Translate(code, u"Uu", u"Úú");
  if (IsCyrillic(language) && !IsAnyOf(language, kLangBelarusian, kLangSerbianCyrillic)) {
    Translate(code, u"и", u"й");
  }
  return code;
}

char16_t GraveOrAcuteE(const RunStroke& mark) {
  const bool downward = mark.First().y <= mark.Last().y;
  const bool rightward = mark.First().x < mark.Last().x;
  return downward == rightward ? u'è' : u'é';
}

bool IsRoof(const RunStroke& mark) {
  if (mark.PointNum() < 3) return false;
  const Point left = std::ranges::min(mark.points, {}, &Point::x);
  const Point right =
      std::ranges::max(mark.points, {}, [](Point p) { return std::pair(p.x, p.y); });
  const Point top = std::ranges::min(mark.points, {}, &Point::y);
  return std::abs(top.x - mark.box.CenterX()) <= mark.box.Width() / 2 &&
         std::max(left.y, right.y) - top.y > 2 * std::abs(left.y - right.y);
}

char16_t ReadSingleMark(const Letter& letter) {
  const MarkedBody shape(letter.strokes);
  const RunStroke& mark = shape.mark;
  if (letter.code == u'!') {
    const bool inLine =
        4 * std::abs(mark.box.CenterX() - shape.body.CenterX()) < shape.body.Height();
    if (!inLine || !shape.MarkIsShorter()) return letter.code;
    return DottedI(letter.language, letter.inWord.Any(IsCyrillicLetter));
  }
  if (!shape.MarkIsOverBody()) return letter.code;
  if (letter.language == kLangItalian && letter.code == u'e') {
    const bool neighboursMark = letter.inText.Any([](char16_t c) { return IsIn(c, u"tfij"); });
    return neighboursMark ? letter.code : GraveOrAcuteE(mark);
  }
  if (!letter.IsLone()) return letter.code;
  if (IsFrench(letter.language) && IsIn(letter.code, u"èéêë")) {
    if (IsRoof(mark)) return u'ê';
    const bool slopes = std::abs(mark.First().y - mark.Last().y) > 0.2 * mark.box.Height();
    return slopes ? GraveOrAcuteE(mark) : letter.code;
  }
  return IsFreeSlash(mark, letter.points) ? LoneLetterWithSlash(letter.code, letter.language)
                                          : letter.code;
}

// An upright line of two strokes may be an 'i'.
char16_t ReadDottedStem(const Letter& letter) {
  const MarkedBody shape(letter.strokes);
  const auto isCapital = [&](char16_t code) { return IsUpperCaseByLang(letter.language, code); };
  if (!shape.MarkIsShorter() || !shape.MarkIsAbove() || letter.inText.Any(isCapital)) {
    return letter.code;
  }
  const Stroke stem = shape.bodyStroke.points;
  if (IsEnglish(letter.language) &&
      HWRMath::CheckCurveSmooth1(stem, 0, static_cast<int>(stem.size()) - 1, 45) ==
          HWRMath::kNotSmooth) {
    return letter.code;
  }
  const bool alone = letter.inText.previous == 0 && letter.inText.next == 0;
  return DottedI(letter.language, alone || letter.inText.Any(IsCyrillicLetter));
}

char16_t ReadMarks(const Letter& letter) {
  char16_t code = letter.code;
  const size_t strokeNum = letter.strokes.size();
  if (strokeNum == 1 && code == u'5' && !letter.inWord.Any(IsAsciiDigit)) return u'S';
  if (strokeNum == 2 && MayCarryMarks(code)) return ReadSingleMark(letter);
  if (strokeNum == 2 && IsIn(code, u"[\\]Ll|I/1")) return ReadDottedStem(letter);
  if (strokeNum == 3 && HasTwoDotsAbove(letter.strokes)) return WithUmlaut(code, letter.language);
  if (strokeNum >= 4 && letter.inText.previous == 0 && letter.inText.next == 0) {
    if (IsGerman(letter.language)) Translate(code, u"A", u"Ä");
    if (letter.language == kLangKazakh) Translate(code, u"\u0415", u"\u0401");
    if (letter.language == kLangUkrainian) Translate(code, u"\u0406", u"\u0407");
  }
  return code;
}

// Makes one 'Æ' of an 'A' and the close 'E' after it.
void JoinLigature(Sentence& sentence, CharPos pos) {
  const CharPos nextPos = *sentence.Next(pos);
  HwrCharHyp& a = sentence.At(pos);
  const HwrCharHyp& e = sentence.At(nextPos);
  if (e.box.MinX - a.box.MaxX >= a.box.Width() / 3) return;
  a.code = u'Æ';
  a.box.Include(e.box);
  a.score = (a.score + e.score) / 2;
  if (a.runCount + e.runCount < kMaxRuns) {
    for (int run = 0; run < e.runCount; ++run) SetRun(a, Run(e, run), a.runCount++);
  }
  RemoveChar(sentence, nextPos);
}

void ReadMarksOfWord(Sentence& sentence, int word, const PassContext& context) {
  const int language = context.Language();
  const WordStrokes collected = CollectWordStrokes(sentence, word, kMaxWordStrokes + 1);
  const int charNum = sentence.CharNum(word);
  for (CharPos pos{word, 0}; pos.index < sentence.CharNum(word); ++pos.index) {
    const int swallowed = charNum - sentence.CharNum(word);  // by ligatures
    HwrCharHyp& character = sentence.At(pos);
    const auto strokes = collected.Of(pos.index + swallowed);
    const Neighbours inText = sentence.AroundInText(pos);
    character.code = ReadMarks(
        {character.code, strokes, sentence.AroundInWord(pos), inText, language, context.Points()});
    if (IsFrench(language) && character.code == u'A' && inText.next == u'E') {
      JoinLigature(sentence, pos);
    }
    if (IsEnglish(language) && character.code == u'1' && strokes.size() == 1 &&
        HasBarOfSeven(character, strokes.front())) {
      character.code = u'7';
    }
  }
}

// One stroke has no accent, and two small ones above are an umlaut.
void CheckLoneAccentedVowel(Sentence& sentence) {
  constexpr std::u16string_view kAccented = u"ÒÓÔÕÙÚÛàáâãèéêòóôõùúû";
  if (sentence.CharTotal() != 1) return;
  HwrCharHyp& vowel = sentence.First(0);
  const auto strokes = SplitCharIntoStrokes(vowel);
  const auto dots = std::ranges::count_if(strokes, [&](const RunStroke& stroke) {
    return stroke.box.MaxY < vowel.box.CenterY() && 4 * stroke.box.Height() < vowel.box.Height() &&
           stroke.box.Width() < 0.3 * vowel.box.Width();
  });
  if (strokes.size() == 1) {
    Translate(vowel.code, kAccented, u"OOOOUUUaaaaeeeoooouuu");
  } else if (strokes.size() >= 3 && dots >= 2) {
    Translate(vowel.code, kAccented, u"ÖÖÖÖÜÜÜääääëëëööööüüü");
  }
}

}  // namespace

void RestoreDiacritics(Sentence& sentence, const PassContext& context) {
  if (IsNumericType(context.TextType())) {
    ZeroToSixByShape(sentence, context);
    if (context.TextType() != kTypeCalculator) DashToDotBySize(sentence, context);
    return;
  }

  // Decided on the decoder's codes, before any is changed.
  std::vector<bool> exempt;
  for (int word = 0; word < sentence.WordNum(); ++word) {
    exempt.push_back(IsAlphanumericCode(sentence, word));
  }

  RestoreCapitalL(sentence);
  ZeroToSixByShape(sentence, context);
  for (int word = 0; word < sentence.WordNum(); ++word) {
    if (!exempt[word]) RepairLookAlikes(sentence, word, context.Language());
  }
  ClaimAccentsFromNext(sentence, context.Language(), context.Points());
  for (int word = 0; word < sentence.WordNum(); ++word) {
    if (!exempt[word]) ReadMarksOfWord(sentence, word, context);
    // A ligature may have swallowed the next word.
    if (sentence.WordNum() < std::ssize(exempt)) exempt.erase(exempt.begin() + word + 1);
  }
  CheckLoneAccentedVowel(sentence);
  RestoreLoneP(sentence, context.info);
  DashToDotBySize(sentence, context);
}

}  // namespace HWR::eurpost

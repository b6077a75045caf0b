#include "eur/post/letters/accents.h"

#include <utility>

#include "eur/post/code_sets.h"

namespace HWR::eurpost {
namespace {

// The moves of a stroke as slashes and backslashes, in drawing order.
struct Slopes {
  explicit Slopes(Stroke stroke) {
    const int heading = stroke.back().x - stroke.front().x;
    int sign = 0;
    for (size_t i = 1; i < stroke.size(); ++i) {
      const int dx = stroke[i].x - stroke[i - 1].x;
      const int dy = stroke[i].y - stroke[i - 1].y;
      if ((heading > 0 && dx < 0) || (heading < 0 && dx > 0)) {
        ++backward;
      } else if (dx != 0 && dy != 0) {
        const int previous = std::exchange(sign, (dx > 0) == (dy < 0) ? 1 : -1);
        ++(sign > 0 ? slashes : backslashes);
        if (previous == -sign) {
          ++(sign > 0 ? toSlash : toBackslash);
          if (sign < 0) turn = stroke[i - 1];
        }
      }
    }
  }

  int backward = 0;
  int slashes = 0;
  int backslashes = 0;
  int toSlash = 0;
  int toBackslash = 0;
  Point turn{};  // where a slash last became a backslash
};

// A slash and then a backslash: a circumflex, or an acute with a small hook.
Accent ShapeOfRoof(Stroke stroke, const Slopes& slopes) {
  const Point first = stroke.front();
  const Point last = stroke.back();
  const Point turn = slopes.turn;
  if (!InRange(turn.x, std::min(first.x, last.x), std::max(first.x, last.x))) return Accent::kNone;
  if (slopes.slashes <= slopes.backslashes) return Accent::kCircumflex;
  const int firstArm = first.y - turn.y;
  const int lastArm = last.y - turn.y;
  const bool hooked =
      (turn.x > first.x && 4 * lastArm < firstArm) || (turn.x < first.x && 4 * firstArm < lastArm);
  return hooked ? Accent::kAcute : Accent::kCircumflex;
}

// The plain vowel, then its forms in the order of Accent.
constexpr std::u16string_view kVowelRows[] = {u"AÀÁÂÃ", u"aàáâã", u"EÈÉÊ", u"eèéê",
                                              u"OÒÓÔÕ", u"oòóôõ", u"UÙÚÛ", u"uùúû"};
constexpr std::u16string_view kVowels = u"AaEeOoUu";

std::u16string_view VowelsTaking(Accent accent, int language) {
  if (IsPortuguese(language)) {
    constexpr std::u16string_view kByAccent[] = {u"", u"Aa", kVowels, u"AaEe", u"AaOo"};
    return kByAccent[static_cast<int>(accent)];
  }
  if (language == kLangCatalan) {
    return accent == Accent::kGrave ? u"AaEeOo" : accent == Accent::kAcute ? u"EeOoUu" : u"";
  }
  return accent == Accent::kAcute && (IsSpanish(language) || language == kLangCzech) ? kVowels
                                                                                     : u"";
}

// The first or last stroke of `next`, when it stands free above the vowel.
std::optional<RunStroke> FindStrayAccent(const RectHcr& vowel, const HwrCharHyp& next,
                                         InkView points) {
  const auto strokes = SplitCharIntoStrokes(next);
  if (strokes.size() < 2) return std::nullopt;
  const auto standsApart = [](const RunStroke& mark, const RectHcr& rest) {
    return mark.box.MaxY < rest.MinY || mark.box.MaxX < rest.MinX;
  };
  const int limit = vowel.MinY - vowel.Height() / 8;
  RunStroke mark = strokes.front();
  RectHcr rest = GetStrokesRect(std::span(strokes).subspan(1));
  if (mark.box.MaxY > limit || !standsApart(mark, rest)) {
    mark = strokes.back();
    rest = GetStrokesRect(strokes, 1);
    if (mark.box.MaxY >= limit || !standsApart(mark, rest)) return std::nullopt;
  }
  const int width = vowel.Width();
  const int left = std::min(mark.First().x, mark.Last().x);
  const bool fits = mark.box.Width() < 2 * width &&
                    InRange(left, vowel.MinX - width / 8, vowel.MaxX + width / 8) &&
                    left <= rest.MaxX + rest.Width() / 8 && IsIsolated(points, mark);
  return fits ? std::optional(mark) : std::nullopt;
}

// The bar of a joined 't' also reaches over the next vowel.
bool MayBeBarOf(const HwrCharHyp& previous, const HwrCharHyp& vowel, const RunStroke& mark,
                InkView points) {
  return previous.code == u't' && ContinuesStroke(points, vowel) &&
         previous.box.MaxX >= std::min(mark.First().x, mark.Last().x) &&
         previous.box.MinY < mark.box.MaxY;
}

}  // namespace

Accent AccentShapeOfStroke(Stroke stroke) {
  if (stroke.size() < 3) return Accent::kNone;
  const Slopes slopes(stroke);
  const int slanted = slopes.slashes + slopes.backslashes;
  if (slanted <= slopes.backward) return Accent::kNone;
  if (slopes.slashes == 0 || slopes.backslashes == 0) {
    if (slanted == 1 && stroke.size() >= 6) return Accent::kNone;
    return slopes.slashes == 0 ? Accent::kGrave : Accent::kAcute;
  }
  if (slopes.toBackslash != 1 || slopes.toSlash > 1) return Accent::kNone;
  return slopes.toSlash == 0 ? ShapeOfRoof(stroke, slopes) : Accent::kTilde;
}

char16_t ApplyAccentByLanguage(int language, char16_t code, Accent accent) {
  if (accent == Accent::kNone) return code;
  if (IsSpanish(language)) accent = Accent::kAcute;
  for (const std::u16string_view row : kVowelRows) {
    // Only Portuguese exchanges one accent for another.
    const bool matches = IsPortuguese(language) ? IsIn(code, row) : code == row.front();
    if (matches && IsIn(row.front(), VowelsTaking(accent, language))) {
      return row[static_cast<size_t>(accent)];
    }
  }
  return code;
}

bool IsAccentedLetterByLang(int language, char16_t code) {
  if (IsFrench(language)) return IsIn(code, u"ÀÂÈÉÊÔÙÛàâèéêôùû");
  if (language == kLangItalian) return IsIn(code, u"ÀÈÉÒÓÙàèéòóù");
  if (IsPortuguese(language)) return IsIn(code, u"ÀÁÂÃÉÊÍÓÔÕÚÜàáâãéêíóôõúü");
  if (IsSpanish(language)) return IsIn(code, u"ÁÉÍÑÓÚÜáéíñóúü");
  if (language == kLangCzech) return IsIn(code, u"ÁÉÍÓÚÝáéíóúýČčĎĚěŇňŘřŠšŤŮůŽž");
  return language == kLangCatalan && IsIn(code, u"ÀÈÉÍÏÒÓÚÜàèéíïòóúü");
}

void ClaimAccentsFromNext(Sentence& sentence, int language, InkView points) {
  if (!IsIberian(language) && language != kLangCzech) return;
  for (int word = 0; word < sentence.WordNum(); ++word) {
    for (int i = 0; i + 1 < sentence.CharNum(word); ++i) {
      HwrCharHyp& vowel = sentence.At(word, i);
      const HwrCharHyp& next = sentence.At(word, i + 1);
      if (!IsIn(vowel.code, kVowels)) continue;
      if (IsAccentedLetterByLang(language, next.code) || IsIn(next.code, u"ij")) continue;
      const auto mark = FindStrayAccent(vowel.box, next, points);
      if (!mark || (i > 0 && MayBeBarOf(sentence.At(word, i - 1), vowel, *mark, points))) continue;
      vowel.code = ApplyAccentByLanguage(language, vowel.code, AccentShapeOfStroke(mark->points));
    }
  }
}

}  // namespace HWR::eurpost

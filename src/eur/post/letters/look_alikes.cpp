/*
 * Replaces misread codes, by neighbouring characters in one routine and by the shape of the
 * strokes in the others. The routines do not call each other and share only small helpers for
 * distances, corners and number contexts. Most conditions are early exits, so a character keeps
 * its code unless all the evidence agrees. The test for a seven only reports, and the lone P also
 * shortens its word.
 */
#include "eur/post/letters/look_alikes.h"

#include "core/hwr_math.h"
#include "eur/post/code_sets.h"

namespace HWR::eurpost {
namespace {

int Root(int64_t value) { return HWRMath::FastSqrt2(SaturatingCast<uint32_t>(value)); }

bool IsMostlyDigits(const Sentence& sentence, int word) {
  int digits = 0;
  int counted = 0;
  for (const HwrCharHyp& character : sentence.Chars(word)) {
    digits += IsAsciiDigit(character.code);
    counted += !IsIn(character.code, u",-./");
  }
  // Half is enough, since 50 exceeds 49. Separators do not count, so "12-3a" has 3 digits in 4,
  // and a word of separators alone yields 0.
  return DivOrZero(100 * digits, counted) > 49;
}

bool BelongsToNumber(const Sentence& sentence, CharPos pos, Neighbours inWord) {
  const int length = sentence.CharNum(pos.word);
  if (length == 1 || IsAsciiDigit(inWord.previous) || IsIn(inWord.previous, u":-")) return true;
  if (IsAsciiDigit(inWord.next) || inWord.next == u'%') return true;
  if (length == 2 && IsAsciiDigit(sentence.AroundInText(pos).previous) &&
      IsPunctuation(inWord.next)) {
    return true;
  }
  // A colon or dash behind the digit proves little by itself, so the word decides. In "a1-b" one
  // of three counted characters is a digit, which gives 33, and the 1 is no number.
  return IsIn(inWord.next, u":-") && IsMostlyDigits(sentence, pos.word);
}

char16_t LetterForZero(Neighbours inWord, int language) {
  const bool beforeMark =
      inWord.previous == 0 && IsPunctuation(inWord.next) &&
      IsAnyOf(language, kLangRussian, kLangBulgarian, kLangKazakh, kLangUkrainian);
  const bool cyrillic = IsCyrillic(language) && (inWord.Any(IsCyrillicLetter) || beforeMark);
  return cyrillic ? u'\u043E' : u'o';
}

// The first sharp turn within the first quarter of the stroke.
std::optional<int> FindEarlyCorner(Stroke stroke) {
  const int count = static_cast<int>(stroke.size());
  // The corner is measured over two points on either side, which keeps both indices inside the
  // stroke. Of 40 points, 2 to 10 are tried.
  for (int i = 2; i <= count / 4 && i < count - 2; ++i) {
    const Point from = stroke[i - 2];
    const Point at = stroke[i];
    const Point to = stroke[i + 2];
    const int64_t dot =
        int64_t{at.x - from.x} * (to.x - at.x) + int64_t{at.y - from.y} * (to.y - at.y);
    // Scaling the squares by 256 makes each root 16 times larger, which keeps fractions in the
    // integer roots. The product is then 256 times too large, as is the dot product below, so the
    // quotient is a plain cosine. Below -0.8 the pen turns by more than about 143 degrees.
    const double lengths = static_cast<double>(Root(256 * SquaredDistance(from, at))) *
                           Root(256 * SquaredDistance(at, to));
    if (lengths > 0 && static_cast<double>(256 * dot) / lengths < -0.8) return i;
  }
  return std::nullopt;
}

bool IsBowOfP(Stroke stroke, const RectHcr& box) {
  const auto backward = stroke | std::views::reverse;
  // Searching backward settles a tie for the point written last. The stroke must hold at least one
  // point.
  const Point rightmost = *std::ranges::max_element(backward, {}, &Point::x);
  return stroke.front().y < rightmost.y && rightmost.y < stroke.back().y &&
         stroke.front().x < box.CenterX() && stroke.back().x <= 1.3 * box.CenterX();
}

bool IsStemOfP(const RectHcr& stem, const RectHcr& bow) {
  // For a bow from y 100 to 150, the stem has to start between 75 and 150, end below 150 and be
  // taller than 70.
  return stem.Height() >= 4 * stem.Width() &&
         stem.MaxX - stem.Width() / 2 < bow.MinX + bow.Width() / 2 &&
         bow.MinX < stem.MaxX + bow.Width() / 2 && bow.MaxY < stem.MaxY &&
         stem.Height() > 1.4 * bow.Height() && bow.MaxY > stem.MinY &&
         bow.MinY - bow.Height() / 2 < stem.MinY;
}

}  // namespace

void RestoreCapitalL(Sentence& sentence) {
  HwrCharHyp& letter = sentence.First(0);
  if (letter.code != u'l' || sentence.WordNum() < 2 || !EndsAtPenUp(Run(letter))) return;
  const auto strokes = SplitCharIntoStrokes(letter);
  if (strokes.size() != 1) return;
  const auto& [stroke, box, start] = strokes.front();
  const int height = box.Height() + 1;
  if (box.Width() + 1 <= 0.25 * height || stroke.back().y - stroke.front().y <= 0.5 * height)
    return;

  // The foot is the sum of steps in the later half of the stroke and the lower half of the box
  // that run right more than they rise or fall. In a box 100 high it must be longer than 30.
  int64_t foot = 0;
  for (size_t i = stroke.size() - 1; i > stroke.size() / 2; --i) {
    const Point from = stroke[i - 1];
    const Point to = stroke[i];
    if (to.y >= letter.box.CenterY() && to.x - from.x > std::abs(to.y - from.y)) {
      foot += Root(SquaredDistance(from, to));
    }
  }
  if (static_cast<double>(foot) > 0.3 * letter.box.Height()) letter.code = u'L';
}

void RepairLookAlikes(Sentence& sentence, int word, int language) {
  // Goes left to right, so a repaired letter is already the neighbour of the next character. The
  // order of the tests matters too: a tall dot turned into 'I' can become 'l' in the same turn.
  for (int i = 0; i < sentence.CharNum(word); ++i) {
    char16_t& code = sentence.At(word, i).code;
    const RectHcr& box = sentence.At(word, i).box;
    const Neighbours inWord = sentence.AroundInWord({word, i});
    if (code == u'.' && box.Width() >= 1 && box.Height() / box.Width() >= 31) code = u'I';
    if (code == u'I' && IsLowerCaseByLang(language, inWord.previous) &&
        (inWord.next == 0 || IsLowerCaseByLang(language, inWord.next))) {
      code = u'l';
    }
    // Adjacent digits protect each other: the 1 in "he1p" becomes 'l', but both in "he11o" stay.
    if (IsIn(code, u"012") && !BelongsToNumber(sentence, {word, i}, inWord)) {
      code = code == u'1' ? u'l' : code == u'2' ? u'z' : LetterForZero(inWord, language);
    }
  }
}

bool HasBarOfSeven(const HwrCharHyp& character, const RunStroke& stroke) {
  const Stroke points = stroke.points;
  const auto corner = stroke.PointNum() > 9 ? FindEarlyCorner(points) : std::nullopt;
  if (!corner) return false;
  const Point tip = points[*corner];
  const int summit = BoxOf(points.subspan(*corner + 1)).MinY;
  const RectHcr& box = character.box;
  // The corner is the tip of the hook: it lies below the start and in the left half, and the pen
  // climbs again after it.
  if (tip.y <= stroke.First().y || tip.x >= box.CenterX() || summit >= tip.y) return false;
  if (box.MaxY - summit <= 0.8 * (box.Height() + 1)) return false;
  if (4 * stroke.box.Width() <= stroke.box.Height()) return false;

  int64_t bar = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const Point from = points[i - 1];
    const Point to = points[i];
    // Rising steps count as well as flat ones, as long as they run right and start in the upper
    // half.
    if (to.x > from.x && to.x - from.x > 2 * (to.y - from.y) && from.y <= stroke.box.CenterY()) {
      bar += Root(SquaredDistance(from, to));
    }
  }
  return 2 * bar > stroke.box.Width();
}

void RestoreLoneP(Sentence& sentence, const stGlobalInfoEurHcr& info) {
  constexpr std::u16string_view kMisreadings[] = {u"#",  u"D",  u",",  u"PI", u"Pi",
                                                  u"Pl", u"PP", u"of", u"31"};
  if (info.LineNum() != 1 || sentence.WordNum() != 1) return;
  if (std::ranges::count(kMisreadings, sentence.Text(0)) == 0) return;
  const auto strokes = SplitRunIntoStrokes(info.points, 2);
  if (strokes.size() != 2) return;
  const RunStroke& bow = strokes.front();
  if (!IsBowOfP(bow.points, bow.box) || !IsStemOfP(strokes.back().box, bow.box)) return;

  sentence.First(0).code = u'P';
  // The first character now stands for both strokes, so the second one of a reading such as "PI"
  // leaves the word.
  sentence.Word(0).charIdx.resize(1);
}

}  // namespace HWR::eurpost

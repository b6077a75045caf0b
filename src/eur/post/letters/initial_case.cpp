#include "eur/post/letters/initial_case.h"

#include "eur/post/char_ink.h"
#include "eur/post/letters/letter_sizes.h"
#include "eur/post/line_layout.h"

namespace HWR::eurpost {
namespace {

enum class Verdict { kKeep, kRaise, kLower };

Verdict JudgeByFollowers(const Sentence& sentence, int word) {
  Mean tallTop, xTop, smallHeight, longHeight;
  for (int i = 1; i < std::min(sentence.CharNum(word), 3); ++i) {
    const HwrCharHyp& letter = sentence.At(word, i);
    if (IsTallLetter(letter.code)) tallTop.Add(letter.box.MinY);
    if (IsXHeightLetter(letter.code)) xTop.Add(letter.box.MinY);
    if (IsSmallXLetter(letter.code)) smallHeight.Add(letter.box.Height());
    if (IsTallOrDescending(letter.code)) longHeight.Add(letter.box.Height());
  }
  const int top = sentence.First(word).box.MinY;
  // Tall letters that hardly rise above the small ones are no guide.
  const auto levelWithin = [&](double rise) {
    return tallTop.Known() && xTop.Known() && xTop.Exact() - tallTop.Exact() < rise;
  };
  const auto againstXLine = [&](double unit, double level, double high,
                                double low) -> std::optional<Verdict> {
    if (levelWithin(level * unit)) return Verdict::kKeep;
    if (!tallTop.Known() && top < xTop.Exact() - high * unit) return Verdict::kRaise;
    if (top > xTop.Exact() - low * unit) return Verdict::kLower;
    return std::nullopt;
  };
  const auto againstTallLine = [&](double unit, double level, double high, double low) {
    if (levelWithin(level * unit)) return Verdict::kKeep;
    if (top < tallTop.Exact() + high * unit) return Verdict::kRaise;
    return top > tallTop.Exact() + low * unit ? Verdict::kLower : Verdict::kKeep;
  };

  if (xTop.Known() && smallHeight.Known()) {
    if (const auto verdict = againstXLine(smallHeight.Exact(), 0.5, 0.6, 0.4)) return *verdict;
  }
  if (xTop.Known() && longHeight.Known()) {
    if (const auto verdict = againstXLine(longHeight.Exact(), 0.2, 0.3, 0.15)) return *verdict;
  }
  if (!tallTop.Known()) return Verdict::kKeep;
  if (longHeight.Known()) return againstTallLine(longHeight.Exact(), 0.2, 0.1, 0.5);
  if (smallHeight.Known()) return againstTallLine(smallHeight.Exact(), 0.5, 0.2, 0.6);
  return Verdict::kKeep;
}

constexpr int kSupportPlaces = 3;
constexpr int kMinSupport = 2;

bool IsPlainLower(char16_t code) { return IsInRanges(code, u"az\u0430\u044F"); }
bool IsPlainUpper(char16_t code) { return IsInRanges(code, u"AZ\u0410\u042F"); }

void RaiseIfTall(HwrCharHyp& letter, int coreHeight, int support) {
  if (support < kMinSupport || !IsPlainLower(letter.code)) return;
  if (letter.box.Height() > 1.5 * coreHeight) letter.code -= kCaseOffset;
}

void LowerIfShort(HwrCharHyp& letter, int coreHeight, int support) {
  if (support < kMinSupport || !IsPlainUpper(letter.code)) return;
  if (letter.box.Height() < 1.5 * coreHeight) letter.code += kCaseOffset;
}

// Counts the short letters near an initial whose tops speak for its other case.
class CaseSupport {
 public:
  CaseSupport(const HwrCharHyp& initial, int coreHeight)
      : upper_(IsPlainUpper(initial.code)),
        top_(initial.box.MinY),
        clearDrop_(std::max(2 * coreHeight / 5, initial.box.Height() / 3)) {}

  bool ConfirmsCase(const HwrCharHyp& letter) const {
    return IsShort(letter) && IsLevel(letter) != upper_;
  }
  void Add(const HwrCharHyp& letter) {
    vetoed_ |= InRange(letter.code, 0x0410, 0x042F);
    count_ += IsShort(letter) && (upper_ ? IsLevel(letter) : letter.box.MinY - top_ > clearDrop_);
  }
  int Count() const { return vetoed_ ? 0 : count_; }

 private:
  static bool IsShort(const HwrCharHyp& letter) {
    return IsPlainLower(letter.code) && !IsTallLetter(letter.code);
  }
  bool IsLevel(const HwrCharHyp& letter) const { return letter.box.MinY - top_ <= clearDrop_ / 2; }

  bool upper_;
  int top_;
  int clearDrop_;
  int count_ = 0;
  bool vetoed_ = false;  // by a Cyrillic capital
};

void JudgeWideInitial(Sentence& sentence, int word, int coreHeight) {
  HwrCharHyp& initial = sentence.First(word);
  const bool upper = IsPlainUpper(initial.code);
  const auto judge = upper ? LowerIfShort : RaiseIfTall;
  const int ownPlaces = std::min(sentence.CharNum(word) - 1, kSupportPlaces);
  CaseSupport support(initial, coreHeight);
  if (ownPlaces > 0 && support.ConfirmsCase(sentence.At(word, 1))) return;
  for (int i = 1; i <= ownPlaces; ++i) support.Add(sentence.At(word, i));
  judge(initial, coreHeight, support.Count());

  const auto borrow = [&](auto letters) {
    for (const HwrCharHyp& letter : letters | std::views::take(kSupportPlaces - ownPlaces)) {
      support.Add(letter);
    }
    judge(initial, coreHeight, support.Count());
  };
  const auto sharesLineWithNext = [&](int left) {
    return ShareLine(sentence.Last(left), sentence.First(left + 1));
  };
  if (word > 0 && sharesLineWithNext(word - 1)) {
    borrow(sentence.Chars(word - 1) | std::views::reverse);
  } else if (word + 1 < sentence.WordNum() && sharesLineWithNext(word)) {
    borrow(sentence.Chars(word + 1));
  } else if (sentence.WordNum() == 1 && sentence.CharNum(word) == 2 && support.Count() == 1) {
    initial.code += upper ? kCaseOffset : -kCaseOffset;
  }
}

bool TowersOver(const RectHcr& initial, const RectHcr& letter) {
  return initial.Height() > 5 * letter.Height() / 3 &&
         initial.MinY <= letter.MinY - 0.9 * letter.Height();
}

bool AreEven(const RectHcr& a, const RectHcr& b) {
  return std::abs(a.Height() - b.Height()) <= a.Height() / 6 &&
         std::abs(b.MaxY - a.MaxY) <= a.Height() / 10 &&
         std::abs(b.MinY - a.MinY) <= b.Height() / 5;
}

constexpr std::u16string_view kTurkishUpper = u"ÇÖÜĞİŞ";
constexpr std::u16string_view kTurkishLower = u"çöüğış";

bool HasMarkAbove(char16_t code) { return IsIn(code, u"ÖÜöüĞğ"); }
bool HasMarkBelow(char16_t code) { return IsIn(code, u"ÇçŞş"); }

void UpperTurkishLetter(HwrCharHyp& letter) {
  Translate(letter.code, kTurkishLower, kTurkishUpper);
}

int BodyHeight(const HwrCharHyp& letter) {
  RectHcr body;
  for (const RunStroke& stroke : SplitCharIntoStrokes(letter)) {
    const bool isBody = HasMarkAbove(letter.code) ? stroke.box.CenterY() > letter.box.CenterY()
                                                  : stroke.box.Width() > letter.box.Width() / 2;
    if (isBody) body.Include(stroke.box);
  }
  return body.IsEmpty() ? letter.box.Height() : body.Height();
}

Verdict JudgeByBody(const Sentence& sentence, int word, const CaseHeights& heights) {
  const HwrCharHyp& initial = sentence.First(word);
  const int body = BodyHeight(initial);
  const int tall = heights.tall.Whole();
  const int small = heights.small.Whole();
  if (!heights.small.Known()) {
    return body > 0.75 * tall && body < 1.25 * tall ? Verdict::kRaise : Verdict::kKeep;
  }
  const bool sitsLow =
      sentence.CharNum(word) > 1 && initial.box.MinY > sentence.At(word, 1).box.MinY - small / 2;
  const bool hasTall = heights.tall.Known();
  if (hasTall ? body >= 1.5 * tall : body > 2.25 * small) {
    return sitsLow ? Verdict::kKeep : Verdict::kRaise;
  }
  const bool isShort = hasTall ? body < 0.6 * tall || body <= 1.15 * small : body < 1.7 * small;
  return isShort ? Verdict::kLower : Verdict::kKeep;
}

}  // namespace

void JudgeSentenceInitials(Sentence& sentence, int language) {
  const auto endsClause = [&](int word) { return IsClosingPunctuation(sentence.Last(word).code); };
  for (int word = 0; word < sentence.WordNum(); ++word) {
    if (word > 0 && !endsClause(word - 1)) continue;
    const bool opensEnglishSentence =
        word == 0 && IsEnglish(language) && endsClause(sentence.WordNum() - 1);
    const Verdict verdict =
        opensEnglishSentence ? Verdict::kRaise : JudgeByFollowers(sentence, word);
    if (verdict == Verdict::kRaise) UpperSizeOnlyLetter(sentence.First(word));
    if (verdict == Verdict::kLower) LowerSizeOnlyLetter(sentence.First(word));
  }
}

void JudgeWideInitials(Sentence& sentence, int coreHeight) {
  for (int word = 0; word < sentence.WordNum(); ++word) {
    if (IsIn(sentence.First(word).code, u"WwСКМскм")) JudgeWideInitial(sentence, word, coreHeight);
  }
}

void RaiseRoundInitials(Sentence& sentence) {
  for (int word = 0; word < sentence.WordNum(); ++word) {
    HwrCharHyp& initial = sentence.First(word);
    if (sentence.CharNum(word) < 3 || !IsRoundSmallLetter(initial.code)) continue;
    const auto isDwarfed = [&](const HwrCharHyp& letter) {
      return (IsRoundSmallLetter(letter.code) || IsSmallXLetter(letter.code)) &&
             TowersOver(initial.box, letter.box);
    };
    const HwrCharHyp& second = sentence.At(word, 1);
    const HwrCharHyp& third = sentence.At(word, 2);
    if (isDwarfed(second) && isDwarfed(third) && AreEven(second.box, third.box)) {
      UpperSizeOnlyLetter(initial);
    }
  }
}

void JudgeTurkishInitials(Sentence& sentence) {
  const CaseHeights heights = CollectCaseHeightStats(sentence);
  if (!heights.Usable()) return;
  for (int word = 0; word < sentence.WordNum(); ++word) {
    HwrCharHyp& initial = sentence.First(word);
    if (!HasMarkAbove(initial.code) && !HasMarkBelow(initial.code)) continue;
    const Verdict verdict = JudgeByBody(sentence, word, heights);
    if (verdict == Verdict::kRaise) UpperTurkishLetter(initial);
    if (verdict == Verdict::kLower) Translate(initial.code, kTurkishUpper, kTurkishLower);
  }
}

}  // namespace HWR::eurpost

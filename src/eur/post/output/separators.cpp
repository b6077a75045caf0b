/*
 * Chooses for each word what follows it, in a list parallel to the words whose last entry stays
 * kNoSeparator. It starts with everything joined and puts a space or line break where no joining
 * rule holds. The punctuation and address rules need both words on one line; the entity and
 * dotted-name rules do not.
 */
#include "eur/post/output/separators.h"

#include "eur/post/code_sets.h"
#include "eur/post/output/address_ranges.h"

namespace HWR::eurpost {
namespace {

bool IsNeverAttach(char16_t code) { return IsIn(code, u"$&(-@[|¥€"); }

// Inside a formula, a phone number or an address.
bool JoinsInEntity(char16_t last, char16_t first) {
  if (IsIn(last, u".@") || IsIn(first, u".@")) return true;
  // "+" before "4" joins, while "12" before "34" ends here with false and stays apart.
  if (IsAsciiDigit(first)) return IsIn(last, u"+(×÷");
  if (IsAsciiDigit(last)) return IsIn(first, u")+×÷");
  return (last == u')' && IsIn(first, u"×÷")) || (IsIn(last, u"×÷") && first == u'(');
}

// Of `word` and the next one, which share a line.
bool JoinsByPunctuation(const Sentence& sentence, int word, int language) {
  const HwrCharHyp& last = sentence.Last(word);
  const HwrCharHyp& first = sentence.First(word + 1);
  // A lone mark hangs on to the word before it, unless it is one that belongs to what follows, as
  // "$" does.
  if (sentence.CharNum(word + 1) == 1 && !IsNeverAttach(first.code) &&
      (IsAttachPunctuation(first.code) || first.code == kDanda)) {
    return true;
  }
  // An opening bracket joins only when the gap is narrower than the bracket: at a width of 10, a
  // gap of 8 joins and one of 12 does not.
  if (sentence.CharNum(word) == 1 && IsIn(last.code, u"[(") &&
      first.box.MinX - last.box.MaxX < last.box.Width()) {
    return true;
  }
  // Turkish sets an apostrophe between a proper name and its suffix.
  return last.code == u'\'' && language == kLangTurkish;
}

// A word that ends in a dot, closely followed by what looks like the rest of a host name.
bool JoinsAsDottedName(const Sentence& sentence, int word, int spaceEstimate) {
  if (sentence.Last(word).code != u'.') return false;
  const RectHcr box = GetWordRectByChar(sentence, word);
  const RectHcr next = GetWordRectByChar(sentence, word + 1);
  // Works whichever word lies further left. Overlapping boxes give a negative gap, so they pass
  // even with an estimate of 0.
  const int gap = next.MinX > box.MinX ? next.MinX - box.MaxX : box.MinX - next.MaxX;
  if (gap >= spaceEstimate) return false;

  const auto fitsAddress = [](char16_t code) {
    return IsAsciiAlnum(code) || IsIn(code, u"[#$%&()+-./:=?]_~");
  };
  const std::u16string rest = sentence.Text(word + 1);
  // The next word needs a dot of its own and more than digits: "a." joins "b.c", but neither "1.5"
  // nor "b".
  return sentence.AllCodes(word, fitsAddress) && sentence.AllCodes(word + 1, fitsAddress) &&
         IsIn(u'.', rest) && rest.find(u"..") == rest.npos &&
         rest.find_first_not_of(u".0123456789") != rest.npos;
}

}  // namespace

std::vector<char16_t> ChooseSeparators(const Sentence& sentence, const PassContext& context) {
  std::vector<char16_t> separators(sentence.WordNum(), kNoSeparator);
  const int textType = context.TextType();
  if (InRange(textType, kTypeEmail, kTypeCalculator)) return separators;

  const std::vector<bool> inAddress = MergeWordForEmailURL(sentence, context.holder.CoreSize());
  for (int word = 0; word + 1 < sentence.WordNum(); ++word) {
    const int line = sentence.Word(word).textLine;
    const int nextLine = sentence.Word(word + 1).textLine;
    const bool joined =
        (textType == kTypeEntity &&
         JoinsInEntity(sentence.Last(word).code, sentence.First(word + 1).code)) ||
        (line == nextLine &&
         (inAddress[word] || JoinsByPunctuation(sentence, word, context.Language()))) ||
        (IsEnglish(context.Language()) &&
         JoinsAsDottedName(sentence, word, context.holder.spaceEstimate));
    if (!joined) separators[word] = context.info.param.LineFeed && line < nextLine ? u'\n' : u' ';
  }
  return separators;
}

std::vector<char16_t> ChoosePlainSeparators(const Sentence& sentence, int textType) {
  std::vector<char16_t> separators(sentence.WordNum(), kNoSeparator);
  if (IsNumericType(textType)) return separators;
  for (int next = 1; next < sentence.WordNum(); ++next) {
    // A lone attaching mark gets no space before it but one behind it, if a further ordinary word
    // follows.
    if (sentence.CharNum(next) != 1 || !IsAttachPunctuation(sentence.First(next).code)) {
      separators[next - 1] = u' ';
    }
  }
  return separators;
}

}  // namespace HWR::eurpost

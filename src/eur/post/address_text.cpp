/*
 * Joins the words of a sentence into one string with a parallel list of places, and looks for
 * address patterns in such text.
 */
#include "eur/post/address_text.h"

namespace HWR::eurpost {

std::optional<FlatText> FlatText::Of(const Sentence& sentence) {
  if (sentence.CharTotal() > kMaxCandidateLength) return std::nullopt;
  FlatText text;
  for (int word = 0; word < sentence.WordNum(); ++word) {
    text.codes += sentence.Text(word);
    for (int i = 0; i < sentence.CharNum(word); ++i) text.places.push_back({word, i});
  }
  return text;
}

std::optional<TextMatch> FindFirstPattern(std::u16string_view text, Patterns patterns, int from) {
  for (const std::u16string_view pattern : patterns) {
    const size_t start = text.find(pattern, from);
    if (start != text.npos) return TextMatch{static_cast<int>(start), pattern};
  }
  return std::nullopt;
}

std::optional<TextMatch> MatchDomainSuffix(std::u16string_view text, Patterns suffixes) {
  for (const std::u16string_view suffix : suffixes) {
    // The dot is skipped because it may be misread or absent: "shopcom" matches ".com" with start
    // 7 - 3 = 4.
    const std::u16string_view letters = suffix.substr(1);
    if (text.ends_with(letters)) {
      return TextMatch{static_cast<int>(text.size() - letters.size()), letters};
    }
  }
  return std::nullopt;
}

}  // namespace HWR::eurpost

// What e-mail and web addresses are known by, and a sentence as one text to look for it in.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "eur/post/sentence.h"

namespace HWR::eurpost {

using Patterns = std::span<const std::u16string_view>;

// All in search order.
inline constexpr std::u16string_view kAddressMarkers[] = {u"@", u"ftp", u"https", u"http", u"www"};
inline constexpr std::u16string_view kGenericSuffixes[] = {u".ac",  u".com", u".co", u".edu",
                                                           u".gov", u".net", u".org"};
inline constexpr std::u16string_view kCountrySuffixes[] = {
    u".au", u".br", u".ca", u".ck", u".cn", u".cr", u".de", u".es", u".eu", u".fr",
    u".id", u".il", u".in", u".it", u".jo", u".jp", u".kp", u".kr", u".nz", u".pl",
    u".pt", u".ru", u".su", u".tw", u".uk", u".us", u".za", u".bg", u".kz"};

// The codes of a sentence without separators, and where each stands.
struct FlatText {
  std::u16string codes;
  std::vector<CharPos> places;

  // None for a sentence that is longer than any candidate.
  static std::optional<FlatText> Of(const Sentence& sentence);

  int Size() const { return static_cast<int>(codes.size()); }
};

struct TextMatch {
  int start = 0;
  std::u16string_view pattern;

  int End() const { return start + static_cast<int>(pattern.size()); }
};

// The first of the patterns that occurs at all from `from` on, at its first place.
std::optional<TextMatch> FindFirstPattern(std::u16string_view text, Patterns patterns,
                                          int from = 0);

// The first suffix with whose letters the text ends. The match leaves out the dot.
std::optional<TextMatch> MatchDomainSuffix(std::u16string_view text, Patterns suffixes);

}  // namespace HWR::eurpost

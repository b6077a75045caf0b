#include "hca/validate_url.h"

#include <algorithm>
#include <array>
#include <span>

#include "hca/word_lists.h"

namespace HCA::HCAUtils {
namespace {

struct Host {
  std::span<const std::size_t> dots;  // those not yet dropped
  std::array<std::size_t, 2>
      letterCounts{};  // of the first two labels; a scheme counts towards the first
  std::size_t end = 0;

  // As in "e.g.this".
  bool BeginsWithInitials() const {
    return dots.size() >= 2 && letterCounts[0] == 1 && letterCounts[1] == 1;
  }
};

// The host's last label.
struct Ending {
  std::u16string word;  // in lower case
  std::size_t end = 0;  // before a port or a path
  bool capital = false;
  bool spaceAfterDot = false;
};

// What follows the span.
struct NextCharInfo {
  bool abbreviation = false;
  bool comma = false;
  bool newline = false;
  bool alnumFollows = false;
};

// The dots of the host go to `dots`; its first character is at `first`.
Host fillUrlOrEmailDomainInfo(Text text, Span span, std::size_t first,
                              std::vector<std::size_t>& dots) {
  Host host{.end = span.End()};
  dots.clear();
  std::size_t label = 0;
  for (std::size_t i = first; i < host.end; ++i) {
    if (text[i] == u'.') {
      dots.push_back(i);
      ++label;
    } else if (IsLetter(text[i])) {
      if (label < 2) ++host.letterCounts[label];
    } else if (text[i] == u'/' && !dots.empty()) {
      host.end = i;
    }
  }
  host.dots = dots;
  return host;
}

std::size_t CountLetters(Text text, std::size_t first, std::size_t last) {
  return std::ranges::count_if(Between(text, first, last), IsLetter);
}

Ending ReadEnding(Text text, Span span, const Host& host) {
  const std::size_t dot = host.dots.back();
  const Text throughHost = text.substr(0, std::min(span.End(), host.end));

  Ending ending;
  ending.end = std::min(throughHost.size(), throughHost.find(u':', dot));
  ending.spaceAfterDot = IsBlankOrLineFeed(At(text, dot + 1));
  ending.word = Between(text, dot + (ending.spaceAfterDot ? 2 : 1), ending.end);
  if (ending.word.ends_with(u' ')) ending.word.pop_back();
  ending.capital = IsUpper(At(ending.word, 0));
  ascii_tolower(ending.word);
  return ending;
}

bool IsOctet(Text label) {
  int value = 0;
  for (const char16_t c : label) {
    if (c == u' ') continue;
    if (!IsDigit(c) && !IsParenthesis(c)) return false;
    value = 10 * value + (IsDigit(c) ? c - u'0' : 1);
    if (value > 255) return false;
  }
  return true;
}

bool isDomain_ofUrlMatch_IPrecord(Text text, Span span, const Host& host, std::size_t endingEnd) {
  if (host.dots.size() != 3) return false;

  const Text throughHost = text.substr(0, std::min(span.End(), host.end));
  std::size_t slash = throughHost.find(u'/', span.start);
  if (slash != Text::npos) slash = throughHost.find(u'/', slash + 1);

  std::size_t octet = slash != Text::npos ? slash + 1 : span.start;
  for (const std::size_t dot : host.dots) {
    if (!IsOctet(Between(text, octet, dot))) return false;
    octet = dot + 1;
  }
  return IsOctet(Between(text, octet, endingEnd));
}

NextCharInfo getNextCharInfo(Text text, Text ending, std::size_t position) {
  const auto skip = [&](Text token) {
    const bool found = containSequenceForward(text, token, position);
    if (found) position += token.size();
    return found;
  };

  skip(u" ");
  if (IsListed(ending, PeriodAbbreviations) && skip(u".")) skip(u" ");

  NextCharInfo next;
  next.abbreviation = IsListed(ending, AbbreviationEndings);
  next.comma = skip(u",");
  next.newline = skip(u"\n");
  skip(u" ");
  next.alnumFollows = IsLetter(At(text, position)) || IsDigit(At(text, position));
  return next;
}

// Whether an ending that could as well be the first word of a sentence closes the address.
bool ContextConfirmsEnding(Text text, Span span, const Ending& ending) {
  const bool hasPortOrPath = span.End() > ending.end;
  if (hasPortOrPath || span.End() + 2 >= text.size()) return true;

  const NextCharInfo next = getNextCharInfo(text, ending.word, span.End());
  if (ending.capital) return !next.abbreviation && (next.comma || !next.alnumFollows);
  const bool closed =
      next.newline ? !(next.abbreviation && next.comma) : next.comma && !next.abbreviation;
  return closed || !next.alnumFollows;
}

bool MayBeginSentence(const Ending& ending) {
  if (ending.capital && ending.spaceAfterDot) return true;
  return (ending.capital || ending.spaceAfterDot) && IsListed(ending.word, WordTopLevelDomains);
}

// Fails when that would leave the host without a dot.
bool removeLastDomainAndAll_singleLetter_ones_before(Text text, Span& span,
                                                     std::span<const std::size_t>& dots) {
  while (dots.size() > 1) {
    const std::size_t end = dots.back() - (text[dots.back() - 1] == u' ' ? 1 : 0);
    span.length = end - span.start;
    dots = dots.first(dots.size() - 1);

    const Text label = Between(text, dots.back() + 1, end);
    const bool oneCharacter = label.size() == 1 || (label.size() == 2 && label.front() == u' ');
    if (!oneCharacter || IsDigit(label.back())) return true;
  }
  return false;
}

}  // namespace

bool isUrlOrEmailValid(Text text, Span& span, HCAField field) {
  AddressMemo memo;
  return isUrlOrEmailValid(text, span, field, memo);
}

bool isUrlOrEmailValid(Text text, Span& span, HCAField field, AddressMemo& memo) {
  const bool isUrl = field == HCAField::kUrl;
  const std::size_t first = isUrl ? span.start : std::min(text.find(u'@', span.start), span.End());

  // The host of an address that ends where the last one ended, and has one of its dots, ends where
  // that host ended too: no "/" lies between their first dots and that end. Its dots are the last
  // one's from its own first on.
  const auto kept = std::ranges::lower_bound(memo.dots_, first);
  // The memo's rounds hold for hosts with no more dots than those that they were learned on.
  const bool known = memo.known_ && memo.field_ == field && memo.spanEnd_ == span.End() &&
                     memo.hostStart_ <= first &&
                     static_cast<std::size_t>(kept - memo.dots_.begin()) >= memo.firstDot_ &&
                     kept != memo.dots_.end();
  Host host;
  if (known) {
    host.dots = std::span(kept, memo.dots_.end());
    host.end = memo.hostEnd_;
    host.letterCounts[0] = CountLetters(text, first, host.dots[0]);
    if (host.dots.size() >= 2) {
      host.letterCounts[1] = CountLetters(text, host.dots[0], host.dots[1]);
    }
  } else {
    std::vector<std::size_t> dots;
    host = fillUrlOrEmailDomainInfo(text, span, first, dots);
    memo.known_ = true;
    memo.field_ = field;
    memo.spanEnd_ = span.End();
    memo.hostStart_ = first;
    memo.hostEnd_ = host.end;
    memo.dots_ = std::move(dots);
    memo.rounds_.clear();
    memo.firstUnlisted_ = AddressMemo::kNone;
    memo.firstDot_ = 0;
    host.dots = memo.dots_;
  }
  if (host.dots.empty()) return false;
  memo.firstDot_ = host.dots.data() - memo.dots_.data();
  const std::size_t firstDot = memo.firstDot_;

  // Nothing in a round that drops labels depends on where the host begins, except the first
  // letters, an IPv4 host of three dots and the last dot that may not go: none of these matters
  // while four dots stay. So the rounds of the last address are this one's as well.
  // The dots left fall from round to round; the first letters end the rounds at the first unlisted
  // ending when they are initials.
  auto& rounds = memo.rounds_;
  auto skipped = std::ranges::partition_point(
      rounds, [&](const AddressMemo::Round& done) { return done.dotsLeft >= firstDot + 4; });
  if (isUrl && host.BeginsWithInitials()) {
    skipped = std::min(skipped, rounds.begin() + std::min(memo.firstUnlisted_, rounds.size()));
  }
  rounds.erase(skipped, rounds.end());
  if (memo.firstUnlisted_ >= rounds.size()) memo.firstUnlisted_ = AddressMemo::kNone;
  if (!rounds.empty()) {
    host.dots = std::span(memo.dots_.data() + firstDot, rounds.back().dotsLeft - firstDot);
    span.length = rounds.back().spanEnd - span.start;
  }

  const auto dropLastLabel = [&] {
    return removeLastDomainAndAll_singleLetter_ones_before(text, span, host.dots);
  };
  bool unlisted = false;
  do {
    const Ending ending = ReadEnding(text, span, host);
    if (isUrl && isDomain_ofUrlMatch_IPrecord(text, span, host, ending.end)) return true;

    // An ending without a letter is unlisted as well, so it takes the label before it along.
    if (std::ranges::none_of(ending.word, IsLower) && !dropLastLabel()) return false;

    unlisted = !std::ranges::binary_search(TopLevelDomains, Text(ending.word));
    if (!unlisted) {
      if (!MayBeginSentence(ending) || ContextConfirmsEnding(text, span, ending)) return true;
    } else if (isUrl && host.BeginsWithInitials()) {
      return false;
    }
    if (!dropLastLabel()) return false;
    if (unlisted && memo.firstUnlisted_ == AddressMemo::kNone) memo.firstUnlisted_ = rounds.size();
    rounds.push_back(
        {.dotsLeft = firstDot + host.dots.size(), .spanEnd = span.End(), .unlisted = unlisted});
  } while (true);
}

}  // namespace HCA::HCAUtils

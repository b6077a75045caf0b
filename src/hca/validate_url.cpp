#include "hca/validate_url.h"

#include <algorithm>

#include "hca/word_lists.h"

namespace HCA::HCAUtils {
namespace {

struct Host {
  std::vector<std::size_t> dots;
  std::vector<std::size_t> letterCounts{0};  // by label; a scheme counts towards the first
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

Host fillUrlOrEmailDomainInfo(Text text, Span span, HCAField field) {
  Host host{.end = span.End()};
  const std::size_t first = field == HCAField::kEmail ? text.find(u'@', span.start) : span.start;
  for (std::size_t i = first; i < host.end; ++i) {
    if (text[i] == u'.') {
      host.dots.push_back(i);
      host.letterCounts.push_back(0);
    } else if (IsLetter(text[i])) {
      ++host.letterCounts.back();
    } else if (text[i] == u'/' && !host.dots.empty()) {
      host.end = i;
    }
  }
  return host;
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
                                                     std::vector<std::size_t>& dots) {
  while (dots.size() > 1) {
    const std::size_t end = dots.back() - (text[dots.back() - 1] == u' ' ? 1 : 0);
    span.length = end - span.start;
    dots.pop_back();

    const Text label = Between(text, dots.back() + 1, end);
    const bool oneCharacter = label.size() == 1 || (label.size() == 2 && label.front() == u' ');
    if (!oneCharacter || IsDigit(label.back())) return true;
  }
  return false;
}

}  // namespace

bool isUrlOrEmailValid(Text text, Span& span, HCAField field) {
  const bool isUrl = field == HCAField::kUrl;
  // Scanned once: dropping a label changes nothing before it.
  Host host = fillUrlOrEmailDomainInfo(text, span, field);
  if (host.dots.empty()) return false;
  const auto dropLastLabel = [&] {
    return removeLastDomainAndAll_singleLetter_ones_before(text, span, host.dots);
  };

  do {
    const Ending ending = ReadEnding(text, span, host);
    if (isUrl && isDomain_ofUrlMatch_IPrecord(text, span, host, ending.end)) return true;

    // An ending without a letter is unlisted as well, so it takes the label before it along.
    if (std::ranges::none_of(ending.word, IsLower) && !dropLastLabel()) return false;

    if (std::ranges::binary_search(TopLevelDomains, Text(ending.word))) {
      if (!MayBeginSentence(ending) || ContextConfirmsEnding(text, span, ending)) return true;
    } else if (isUrl && host.BeginsWithInitials()) {
      return false;
    }
  } while (dropLastLabel());
  return false;
}

}  // namespace HCA::HCAUtils

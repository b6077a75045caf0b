#include "hca/regex.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "hca/patterns.h"
#include "hca/random_text.h"

namespace HCA {
namespace {

std::wstring Widen(Text text) { return {text.begin(), text.end()}; }

std::optional<Span> StandardSearch(const std::wregex& regex, Text text, std::size_t from) {
  const std::wstring rest = Widen(text.substr(from));
  std::wsmatch match;
  if (!std::regex_search(rest, match, regex)) return std::nullopt;
  return Span{from + match.position(), static_cast<std::size_t>(match.length())};
}

TEST(Regex, FindsTheFirstMatchInPatternOrder) {
  const struct {
    Text pattern;
    Text text;
    std::size_t from;
    std::optional<Span> match;
  } cases[] = {
      {u"a|ab", u"xab", 0, Span{1, 1}},
      {u"(?:a|ab)c", u"abc", 0, Span{0, 3}},
      {u"a{2,3}", u"a aaaa", 0, Span{2, 3}},
      {u"(?:a*b*)*c", u"abbac", 0, Span{0, 5}},
      {u"a*", u"b", 0, Span{0, 0}},
      {u"^b", u"ab", 0, std::nullopt},
      {u"^b", u"ab", 1, Span{1, 1}},
      {u"a(?!b)", u"aba", 0, Span{2, 1}},
      {u"a(?=b|$)", u"aca", 0, Span{2, 1}},
      {u"[^a-z]", u"aж", 0, Span{1, 1}},
      {u"\\s+", u"\u3000\u00A0\t\r ", 0, Span{2, 3}},
      {u"\\d|[[:alpha:]]", u"\u0661é", 0, std::nullopt},
      {u"a", u"a", 2, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Regex(c.pattern).Search(c.text, c.from), c.match) << Widen(c.pattern);
  }
  EXPECT_EQ(AbbreviationPattern().regex.Search(u"1 La.bc d"), (Span{2, 7}));
}

TEST(Regex, RefusesSyntaxThatItDoesNotImplement) {
  for (const Text pattern :
       {u"(a", u"a)", u"[a", u"a*?", u"a.", u"\\w", u"a{2,1}", u"(?=a+)", u"ж"}) {
    EXPECT_THROW(Regex{pattern}, std::invalid_argument) << Widen(pattern);
  }
}

TEST(Regex, AgreesWithTheStandardLibraryOnTheAnalyzersPatterns) {
  for (const Pattern* pattern : {&FormulaWithEqualsPattern(), &GeneralFormulaPattern(),
                                 &PhoneNumberPattern(), &UrlPattern(), &EmailPattern()}) {
    const std::wregex standard(Widen(pattern->text), std::regex::nosubs);
    std::mt19937 random(1);
    int matches = 0;
    for (int i = 0; i < 8000; ++i) {
      const std::u16string text = RandomText(random, 12);
      const std::size_t from = i % 4 == 0 ? text.size() / 3 : 0;
      const auto expected = StandardSearch(standard, text, from);
      ASSERT_EQ(pattern->regex.Search(text, from), expected) << Widen(text) << " from " << from;
      matches += expected.has_value();
    }
    EXPECT_GE(matches, 10) << "the texts hardly reach " << Widen(pattern->text);
  }
}

// A searcher learns from each search what the next one need not explore again; it must still find
// what a search of its own would, wherever that starts.
TEST(Regex, SearchesAgainAsAFreshSearchWould) {
  const Regex startOrX(u"(?:x|^)ab");
  Regex::Searcher fromTheStart(startOrX, u"zzab");
  EXPECT_EQ(fromTheStart.Search(0), std::nullopt);
  EXPECT_EQ(fromTheStart.Search(2), (Span{2, 2})) << "\"^\" matches where the search starts";

  // The first has a loop that can go round without consuming; the second has none, so a search
  // that joins the path of the last match ends where it ended, but "^" holds at each start alone.
  const Regex loops(u"(?:a?b?)*c|b");
  const Regex labels(u"(?:(?:^b|[a-c])+[.])+(?:[a-c]{2}|c)");
  for (const Regex* regex :
       {&loops, &labels, &FormulaWithEqualsPattern().regex, &GeneralFormulaPattern().regex,
        &PhoneNumberPattern().regex, &UrlPattern().regex, &EmailPattern().regex}) {
    std::mt19937 random(2);
    for (int i = 0; i < 1000; ++i) {
      const std::u16string text = RandomText(random, 40) + u"abc";
      Regex::Searcher searcher(*regex, text);
      for (std::size_t from = 0, step = 0; from <= text.size(); from += step) {
        const std::optional<Span> match = regex->Search(text, from);
        ASSERT_EQ(searcher.Search(from), match) << Widen(text) << " from " << from;
        // Sometimes from the same place again, or from inside the match, or beyond it.
        step = random() % (match ? match->End() - from + 2 : 3);
      }
      ASSERT_EQ(searcher.Search(0), regex->Search(text)) << "from further back: " << Widen(text);
    }
  }
}

}  // namespace
}  // namespace HCA

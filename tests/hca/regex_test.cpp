#include "hca/regex.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "hca/patterns.h"
#include "hca/plain_regex.h"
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
      // The second round matches nothing, so it fails and "b" is tried in its place.
      {u"(?:a*(?:|b))*", u"ab", 0, Span{0, 2}},
      {u"(?:(?:a|)*)*b", u"aab", 0, Span{0, 3}},
      // So does an optional round, or one of a bounded repetition beyond its least number; up to
      // that number a round may match nothing.
      {u"(?:|a)?", u"a", 0, Span{0, 1}},
      {u"(?:a*|b){1,2}", u"b", 0, Span{0, 1}},
      {u"(?:(?=a)|a){0,2}", u"aa", 0, Span{0, 2}},
      {u"(?:|a){2}", u"a", 0, Span{0, 0}},
      {u"a*", u"b", 0, Span{0, 0}},
      {u"^b", u"ab", 0, std::nullopt},
      {u"^b", u"ab", 1, Span{1, 1}},
      {u"a(?!b)", u"aba", 0, Span{2, 1}},
      {u"a(?=b|$)", u"aca", 0, Span{2, 1}},
      {u"[^a-z]", u"aж", 0, Span{1, 1}},
      {u"[[-a]", u"_", 0, Span{0, 1}},  // a "[" that opens no bracket expression is itself
      {u"\\s+", u"\u3000\u00A0\t\r ", 0, Span{2, 3}},
      {u"\\d|[[:alpha:]]", u"\u0661é", 0, std::nullopt},
      {u"a", u"a", 2, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Regex(c.pattern).Search(c.text, c.from), c.match) << Widen(c.pattern);
  }
  EXPECT_EQ(AbbreviationPattern().regex.Search(u"1 La.bc d"), (Span{2, 7}));
}

// Either end of a range may be escaped: "\]" ends a range as "]" does, and "\-" is the character
// "-" at either end. '!' < '\' < ']', and ' ' < '-' < '1'.
TEST(Regex, ReadsAnEscapedRangeEndAsTheCharacterItEscapes) {
  const struct {
    Text pattern;
    Text text;
    std::optional<Span> match;
  } cases[] = {
      {u"[!-\\]]", u"]", Span{0, 1}},        // '!' to ']'
      {u"[!-\\]]", u"\\]", Span{0, 1}},      // the backslash is in it too
      {u"[\\--z]", u"a", Span{0, 1}},        // '-' to 'z'
      {u"[ -\\-]", u"1", std::nullopt},      // ' ' to '-'
      {u"[ -\\-]", u"1-", Span{1, 1}},       // but '-' is
      {u"[^\\--\\/]", u"-./0", Span{3, 1}},  // neither '-' to '/'
      {u"[\\--\\-]", u".", std::nullopt},    // nor '-' to '-' holds '.'
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Regex(c.pattern).Search(c.text), c.match)
        << Widen(c.pattern) << " in " << Widen(c.text);
  }
}

TEST(Regex, RefusesSyntaxThatItDoesNotImplement) {
  for (const Text pattern :
       {u"(a", u"a)", u"[a", u"a*?", u"a.", u"\\w", u"a{2,1}", u"(?=a+)", u"ж"}) {
    EXPECT_THROW(Regex{pattern}, std::invalid_argument) << Widen(pattern);
  }
  // A range runs upwards between two characters; a class such as \d or [:alpha:] ends none.
  for (const Text pattern : {u"[b-a]", u"[\\]-!]", u"[\\d-z]", u"[a-\\d]", u"[!-\\s]",
                             u"[[:alpha:]-z]", u"[!-[:alnum:]]"}) {
    EXPECT_THROW(Regex{pattern}, std::invalid_argument) << Widen(pattern);
  }
  // No bracket expression but [:alpha:] and [:alnum:]: read as single characters, "[[:digit:]]"
  // would be one of "[:digt" followed by a "]".
  for (const Text pattern : {u"[[:digit:]]", u"[[:ALPHA:]]", u"[[.a.]]", u"[[=a=]]", u"[[:]"}) {
    EXPECT_THROW(Regex{pattern}, std::invalid_argument) << Widen(pattern);
  }
  // 4,200,001 instructions, more than a choice can name.
  EXPECT_THROW(Regex{u"(?:(?:(?:a{100}){100}){42}){10}"}, std::invalid_argument);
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

  // The first has a loop whose body can match nothing; the second has none. A search that joins
  // the path of the last match ends where it ended, but "^" holds at each start alone.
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

// Long enough that the marks before the start are dropped from the table, several times a text.
TEST(Regex, SearchesALongTextAgainAsAFreshSearchWould) {
  for (const Regex* regex :
       {&FormulaWithEqualsPattern().regex, &GeneralFormulaPattern().regex,
        &PhoneNumberPattern().regex, &UrlPattern().regex, &EmailPattern().regex}) {
    std::mt19937 random(3);
    for (int i = 0; i < 4; ++i) {
      std::u16string text;
      while (text.size() < 3000) text += RandomText(random, 40);
      Regex::Searcher searcher(*regex, text);
      for (std::size_t from = 0; from <= text.size(); from += 1 + random() % 8) {
        ASSERT_EQ(searcher.Search(from), regex->Search(text, from)) << "from " << from;
      }
    }
  }
}

// Patterns drawn from the whole grammar: alternatives, nested groups, every quantifier, anchors
// and look-aheads, with loops that can and cannot go round without consuming.
class RandomPattern {
 public:
  explicit RandomPattern(std::mt19937& random) : random_(random) {}

  std::u16string Alternatives(int depth, bool inLookAhead) {
    std::u16string pattern = Sequence(depth, inLookAhead);
    while (Draw(4) == 0) pattern += u"|" + Sequence(depth, inLookAhead);
    return pattern;
  }

 private:
  std::size_t Draw(std::size_t n) { return random_() % n; }

  std::u16string Sequence(int depth, bool inLookAhead) {
    std::u16string sequence;
    for (std::size_t left = Draw(4); left > 0; --left) sequence += Term(depth, inLookAhead);
    return sequence;
  }

  std::u16string Term(int depth, bool inLookAhead) {
    static const Text atoms[] = {u"a", u"b", u"[.a]", u"[ab]", u"[^a]", u"\\."};
    static const Text bounded[] = {u"", u"", u"?", u"{2}", u"{0,2}", u"{1,3}"};
    static const Text unbounded[] = {u"*", u"+", u"{0,}", u"{2,}"};
    const std::size_t kind = Draw(depth > 0 ? 10 : 7);
    if (kind == 0) return u"^";
    if (kind == 1) return u"$";
    std::u16string atom;
    if (kind == 4) {
      atom = Class();
    } else if (kind < 7) {
      atom = kind == 2 ? u"(?:^)" : kind == 3 ? u"(?:$)" : Text(atoms[Draw(std::size(atoms))]);
    } else if (kind == 7) {
      // Flat: a look-ahead remembers nothing, so nested repetitions in it take exponential time.
      return (Draw(2) == 0 ? u"(?=" : u"(?!") + Alternatives(0, true) + u")";
    } else {
      atom = u"(?:" + Alternatives(depth - 1, inLookAhead) + u")";
    }
    const Text* quantifiers = inLookAhead || Draw(2) == 0 ? bounded : unbounded;
    return atom.append(
        quantifiers[Draw(quantifiers == bounded ? std::size(bounded) : std::size(unbounded))]);
  }

  // Characters and ranges of characters that need escaping and of those that do not, with their
  // ends escaped where they must be and at times where they need not be.
  std::u16string Class() {
    static constexpr Text kEnds = u"-.\\]ab";  // ascending
    std::u16string members = Draw(3) == 0 ? u"^" : u"";
    for (std::size_t left = 1 + Draw(2); left > 0; --left) {
      const std::size_t first = Draw(kEnds.size());
      members += Escaped(kEnds[first]);
      if (Draw(2) == 0) members += u"-" + Escaped(kEnds[first + Draw(kEnds.size() - first)]);
    }
    if (Draw(4) == 0) members += u"-";  // itself, before the "]"
    return u"[" + members + u"]";
  }

  std::u16string Escaped(char16_t c) {
    const bool escaped = IsOneOf(c, u"-\\]") || (c == u'.' && Draw(2) == 0);
    return escaped ? std::u16string{u'\\', c} : std::u16string{c};
  }

  std::mt19937& random_;
};

std::u16string RandomLetters(std::mt19937& random, std::size_t maxPieces) {
  static const Text pieces[] = {u"a", u"b", u".", u"ab", u"a.", u"-", u"\\]"};
  std::u16string text;
  for (std::size_t left = random() % (maxPieces + 1); left > 0; --left) {
    text += pieces[random() % std::size(pieces)];
  }
  return text;
}

// The compiled code takes its own shape for a loop whose body may match nothing; the literal
// matcher reads the pattern as it is written.
TEST(Regex, FindsWhatALiteralMatcherFindsForAnyPattern) {
  std::mt19937 random(5);
  RandomPattern patterns(random);
  int compared = 0;
  int matches = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::u16string pattern = patterns.Alternatives(3, false);
    const Regex regex(pattern);
    PlainRegex plain(pattern);
    for (int j = 0; j < 6; ++j) {
      const std::u16string text = RandomLetters(random, 9);
      for (std::size_t from = 0; from <= text.size() + 1; ++from) {
        const std::optional<std::optional<Span>> expected = plain.Search(text, from);
        if (!expected) break;  // too many ways to try them all
        ASSERT_EQ(regex.Search(text, from), *expected)
            << Widen(pattern) << " in " << Widen(text) << " from " << from;
        ++compared;
        matches += expected->has_value() && (*expected)->length > 0;
      }
    }
  }
  EXPECT_GE(compared, 100000);
  EXPECT_GE(matches, 20000);
}

// Any order of starts a caller may choose, over texts that repeat the pattern's characters.
TEST(Regex, SearchesAgainAsAFreshSearchWouldForAnyPattern) {
  std::mt19937 random(4);
  RandomPattern patterns(random);
  int inside = 0;  // searches that begin inside the last match
  for (int i = 0; i < 6000; ++i) {
    const std::u16string pattern = patterns.Alternatives(3, false);
    const Regex regex(pattern);
    for (int j = 0; j < 8; ++j) {
      const std::u16string text = RandomLetters(random, 11);
      Regex::Searcher searcher(regex, text);
      std::size_t from = 0;
      std::optional<Span> last;
      for (int k = 0; k < 12; ++k) {
        // Mostly forward, at times from the same place, now and then anywhere.
        from = k > 0 && random() % 6 != 0 ? std::min(text.size() + 1, from + random() % 4)
                                          : random() % (text.size() + 2);
        const std::optional<Span> match = regex.Search(text, from);
        ASSERT_EQ(searcher.Search(from), match)
            << Widen(pattern) << " in " << Widen(text) << " from " << from;
        inside += last && last->start < from && from < last->End();
        if (match) last = match;
      }
    }
  }
  EXPECT_GE(inside, 3000) << "the searches hardly begin inside a match";
}

}  // namespace
}  // namespace HCA

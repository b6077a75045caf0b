/*
 * Runs the phone, URL, email and formula searches over short sentences that carry their own
 * expected result as « and » marks. ExpectSpans strips the marks, searches the bare text and marks
 * the spans found, so a failure shows two readable strings. The last tests call the helpers for
 * formula text and brackets directly.
 */
#include "hca/search.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "hca/parentheses.h"
#include "hca/validate_formula.h"

namespace HCA::HCAUtils {
namespace {

// Each case is a text with the spans that must be found in it between « and ».
template <typename Search>
void ExpectSpans(Search search, std::initializer_list<std::wstring_view> cases) {
  for (const std::wstring_view expected : cases) {
    // Copies unit by unit, so a case may hold only characters that fit in 16 bits.
    std::u16string text(expected.begin(), expected.end());
    std::erase_if(text, [](char16_t c) { return IsOneOf(c, u"«»"); });

    const SpanList spans = search(text);
    std::wstring marked(text.begin(), text.end());
    // Marks go in from the last span to the first, so that an insertion doesn't shift the spans
    // still to come; this relies on the search returning them in text order.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
      // The closing mark goes first, since one inserted at the start would move the end.
      marked.insert(span->End(), L"»").insert(span->start, L"«");
    }
    EXPECT_EQ(marked, std::wstring(expected));
  }
}

TEST(PhoneSearch, AcceptsTheUsualLayouts) {
  ExpectSpans(findPhonenumberMatches,
              {L"", L"«+1 (555) 123-4567»", L"«t44 20 7946 oo58»", L"«c555> 12.34.56»",
               L"«5551234», «5554321»", L"5551234×2", L"ooo-ooll"});
}

// Five digits stand alone, three need a word such as "call" before them or "emergency" after. Two
// blanks after the word already break the link.
TEST(PhoneSearch, NeedsAKeywordForAShortNumber) {
  ExpectSpans(
      findPhonenumberMatches,
      {L"see 911", L"CALL «911»", L"fax : «1234»", L"«911» - emergency", L"номер «112»",
       L"Номер 112", L"call  911", L"call 91", L"call (12) 34", L"call «(1) 234»", L"«12345»"});
}

// "2024 12" reads as a year but "3024 12" doesn't, and "fax" in front overrides the year. A time
// needs a possible hour and minute, so "9.60" and "25.30" stay numbers.
TEST(PhoneSearch, RefusesYearsAndTimes) {
  ExpectSpans(findPhonenumberMatches,
              {L"2024 12", L"12 1999", L"«3024 12»", L"fax «2024 12»", L"12000 BC", L"12.000ad",
               L"«1200000» BC", L"call 9.30 am", L"call 11-45P . M.", L"call «9.60» am",
               L"call «25.30» pm", L"call «9.30» amy", L"call «9.30» a",
               // Too few real digits for a time.
               L"call «9.oo» am", L"call «11.oo» am"});
}

// The "21" of "21st" is given back, but "21th" is no ordinal and keeps its digits in the number.
// In "1234 22nd" only four digits remain, too few without a keyword.
TEST(PhoneSearch, GivesBackWhatBelongsToTheWordsAround) {
  ExpectSpans(findPhonenumberMatches,
              {L"hello«5551234»", L"«5551234» long", L"«555 1234» 21st", L"«555-1234»-3rd",
               L"«555 1234 21»th", L"«555 1234 21»street", L"1234 22nd", L"call «1234» 22nd",
               L"1234567th"});
}

TEST(UrlSearch, AcceptsListedEndingsAndIpAddresses) {
  ExpectSpans(findURLMatches, {L"", L"«abc.com»", L"see «www,abc .COM» now",
                               L"«httpsi/|a.org:80/b.c/?d=e&f=g#h=i,j»", L"abc.zz",
                               L"«http://192.168.0.)»", L"«10.0.0.255:80»", L"10.0.256.1"});
}

// From "ab.cd.zz.yy" both unlisted labels go and "ab.cd" remains, whereas "ab.zz.yy" has nothing
// left to accept.
TEST(UrlSearch, DropsLabelsUntilAnEndingIsListed) {
  ExpectSpans(findURLMatches, {L"«www.abc.com». Then", L"«abc.com» .x.zz", L"abc.com.5.zz",
                               L"«ab.cd».e.zz", L"«ab.cd».zz.yy", L"a.b.com.zz", L"ab.zz.yy"});
}

// After a period and a blank, what follows decides: another word on the line makes "It" the start
// of a sentence, while a comma, a line feed or a path lets it be an ending. "No" is refused even
// before a comma.
TEST(UrlSearch, TellsAnEndingFromTheFirstWordOfASentence) {
  ExpectSpans(findURLMatches,
              {L"done. It works", L"«done. It», works", L"«done. It»", L"«done.it» works",
               L"done. it works", L"«done. it»\nworks", L"«done. It/a» works", L"«done.Com» works",
               L"done. Com works", L"done. No, thanks", L"done. mr. Smith", L"«done. it». Smith",
               L"done.it's so"});
}

// "ab" stays with the address at the end of the text or before "!", but not when another word
// follows.
TEST(UrlSearch, LeavesAShortWordBeforeTheAddressAlone) {
  ExpectSpans(findURLMatches,
              {L"At «abc.com»", L"«ab cde.com»", L"«ab cde.com»!", L"ab «cde.com» now",
               L"a «cde.com» now", L"«m cde.com» now", L"from «abc.com»"});
}

TEST(EmailSearch, JudgesTheDomainAndTheFirstLetters) {
  ExpectSpans(findEmailMatches,
              {L"", L"mail «jo.e @ abc. org» now", L"to «joe@abc.com»", L"«me @abc.com» now",
               L"«j oe@abc.com»", L"joe.com@abc.zz", L"«joe@a.b.com».zz"});
}

// With the flag set, "1+2" is passed over for want of "=".
TEST(FormulaSearch, NeedsTheEqualitySignOnlyWhenAsked) {
  ExpectSpans([](Text text) { return findAtomExpressionMatches(text, true); },
              {L"", L"1+2", L"so «c1.5 t 2>x-3 =» 9", L"«1+2=»«3÷4=»"});
  ExpectSpans([](Text text) { return findAtomExpressionMatches(text, false); },
              {L"«1+2»", L"«1+2=»3", L"12"});
}

TEST(FormulaSearch, RefusesTheTailOfANumberOrAWord) {
  ExpectSpans([](Text text) { return findAtomExpressionMatches(text, false); },
              {L"10:30-11", L"1 / 2+3", L"a/«2+3»", L"7 «2+3»", L"07+3", L"1+lol", L"«1+2» long",
               L"all«2+3»", L"a×«l+2»",
               // "<" and a blank can lead a formula but not follow an operator, so only the
               // extension gets "5*".
               L"«5*< 3+4»"});
}

TEST(FormulaText, KnowsWhetherAFormulaFillsItsLine) {
  EXPECT_TRUE(isWholeInputLineOccupiedByFormula(u"1+2", {0, 3}));
  EXPECT_TRUE(isWholeInputLineOccupiedByFormula(u"a\n1+2\nb", {2, 3}));
  EXPECT_FALSE(isWholeInputLineOccupiedByFormula(u"a 1+2", {2, 3}));
  EXPECT_FALSE(isWholeInputLineOccupiedByFormula(u"1+2 a", {0, 3}));
}

TEST(FormulaText, LosesLeadingBracketsThatNothingCloses) {
  // Wraps the trimmed span in a list so that ExpectSpans can mark it.
  const auto trim = [](Text text) {
    Span span{0, text.size()};
    removeExternalParentheses(text, span);
    return SpanList{span};
  };
  ExpectSpans(trim,
              {L"(«c1+2>»", L"(<«1+(2)»", L"«(1+(2»", L"«(1+2))»", L"(«1+2. )»", L"(«1.(+2»"});
}

// Unpaired closing brackets come first in text order, then the opening ones from last to first,
// hence 0, 3, 7, 4. Text without brackets doesn't count as having them of one type.
TEST(FormulaText, ListsUnpairedParentheses) {
  EXPECT_EQ(findNotPairedParentheses(u")())(()("), (std::vector<std::size_t>{0, 3, 7, 4}));
  EXPECT_EQ(findNotPairedParentheses(L"(()"), std::vector<std::size_t>{0});
  EXPECT_TRUE(isAllParenthesesOfTheSameType(L")1)"));
  EXPECT_FALSE(isAllParenthesesOfTheSameType(L")1("));
  EXPECT_FALSE(isAllParenthesesOfTheSameType(u"1"));
}

}  // namespace
}  // namespace HCA::HCAUtils

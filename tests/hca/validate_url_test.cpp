#include "hca/validate_url.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "hca/patterns.h"

namespace HCA::HCAUtils {
namespace {

// Judges `span` afresh and then with the memo, and fails unless the two agree on the verdict and
// on the span they leave. `span` is left as the fresh judgement left it.
testing::AssertionResult JudgedWithTheMemoAsAfresh(Text text, Span& span, HCAField field,
                                                   AddressMemo& memo) {
  Span learned = span;
  const bool valid = isUrlOrEmailValid(text, span, field);
  if (isUrlOrEmailValid(text, learned, field, memo) != valid) {
    return testing::AssertionFailure() << "the memo judges it " << (valid ? "invalid" : "valid")
                                       << " in " << std::wstring(text.begin(), text.end());
  }
  if (learned != span) {
    return testing::AssertionFailure()
           << "the memo leaves " << learned.start << "+" << learned.length << ", not " << span.start
           << "+" << span.length << " in " << std::wstring(text.begin(), text.end());
  }
  return testing::AssertionSuccess();
}

// Hosts of many labels, some of one letter, with listed endings, digits, capitals and blanks, so
// that a search refuses an address and the next match ends where that one did. Each text draws on
// a few pieces only, so that it repeats a shape.
std::u16string RandomHosts(std::mt19937& random) {
  static const Text pieces[] = {u"ab", u"a",  u"b",   u"xy",  u"1",   u"25",  u".",   u". ",
                                u" .", u"/",  u":80", u"com", u"It",  u"No",  u"@",   u" ",
                                u",",  u"\n", u"zz",  u"m",   u"www", u"(1)", u"'s ", u"#a"};
  std::vector<Text> pool{u"."};
  for (std::size_t left = 1 + random() % 4; left > 0; --left) {
    pool.push_back(pieces[random() % std::size(pieces)]);
  }
  std::u16string text;
  for (std::size_t left = random() % 80; left > 0; --left) text += pool[random() % pool.size()];
  return text;
}

// Judging addresses in the order of a search, with what the memo learned, gives what judging each
// afresh gives.
TEST(AddressValidation, AgreesWithAFreshJudgementOfEachAddress) {
  std::mt19937 random(3);
  int remembered = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::u16string text = RandomHosts(random);
    const HCAField field = i % 3 == 0 ? HCAField::kEmail : HCAField::kUrl;
    const Regex& regex = field == HCAField::kEmail ? EmailPattern().regex : UrlPattern().regex;
    AddressMemo memo;
    for (std::size_t from = 0; const auto match = regex.Search(text, from);) {
      Span fresh = *match;
      ASSERT_TRUE(JudgedWithTheMemoAsAfresh(text, fresh, field, memo)) << " at " << match->start;
      // Mostly where the search goes on, sometimes a little further.
      from = std::max(fresh.length > 0 ? fresh.End() : match->End(), match->start + 1) +
             (random() % 2 == 0 ? random() % 5 : 0);
      remembered += from < match->End();
    }
  }
  EXPECT_GE(remembered, 2000) << "the searches hardly go on inside an address";
}

// Any two spans in text order, whatever their ends, as the memo meets them.
TEST(AddressValidation, LearnsOnlyFromAnAddressWithTheSameEnd) {
  const Text text = u"ab.cd.e.f.com.gh.zz.a.b.1.2.3.4/x";
  for (const HCAField field : {HCAField::kUrl, HCAField::kEmail}) {
    for (std::size_t start = 0; start < text.size(); ++start) {
      for (std::size_t end = start + 1; end <= text.size(); ++end) {
        for (std::size_t nextStart = start; nextStart < text.size(); ++nextStart) {
          for (std::size_t nextEnd = nextStart + 1; nextEnd <= text.size(); ++nextEnd) {
            AddressMemo memo;
            Span first{start, end - start};
            isUrlOrEmailValid(text, first, field, memo);
            Span fresh{nextStart, nextEnd - nextStart};
            ASSERT_TRUE(JudgedWithTheMemoAsAfresh(text, fresh, field, memo))
                << start << " " << end << " " << nextStart << " " << nextEnd;
          }
        }
      }
    }
  }
}

// Long hosts of the characters that the judgement looks at: runs of dots, initials, one-letter and
// digit labels, listed endings in either case, word endings, "www.", "@", "-", "_", a path or port,
// and what may follow a period.
std::u16string RandomLongHost(std::mt19937& random) {
  static const Text pieces[] = {
      u".",   u".",   u"..",  u". ",  u" .", u"a",  u"B",   u"e.g.", u"a.b.", u"x.y", u"1",
      u"255", u"(1)", u"com", u"Com", u"uk", u"It", u"No",  u"by",   u"Mr",   u"ms",  u"St",
      u"so",  u"krd", u"zz",  u"ab",  u"-",  u"_",  u"@",   u"www.", u"WWW,", u"m ",  u"/",
      u"/p",  u":80", u" ",   u",",   u"\n", u"'s", u"Abc", u"q1"};
  std::u16string text;
  for (std::size_t left = 8 + random() % 40; left > 0; --left) {
    text += pieces[random() % std::size(pieces)];
  }
  return text;
}

// Chains of addresses that mostly share an end and begin one after another, now and then at the
// same place, further back or with another end, as no search but a caller might order them.
TEST(AddressValidation, AgreesWithAFreshJudgementAlongAnyChain) {
  std::mt19937 random(5);
  int reused = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::u16string text = RandomLongHost(random);
    const HCAField field = i % 2 == 0 ? HCAField::kUrl : HCAField::kEmail;
    AddressMemo memo;
    std::size_t end = 1 + random() % text.size();
    std::size_t start = 0;
    Span last{};
    for (int j = 0; j < 24; ++j) {
      const std::size_t choice = random() % 10;
      if (choice == 0) end = 1 + random() % text.size();
      if (choice == 1) start = random() % end;
      if (choice > 2) start += random() % 4;
      start = std::min(start, end - 1);
      Span fresh{start, end - start};
      ASSERT_TRUE(JudgedWithTheMemoAsAfresh(text, fresh, field, memo)) << start << " " << end;
      reused += last.End() == end && last.start < start && fresh.End() < end;
      last = {start, end - start};
    }
  }
  EXPECT_GE(reused, 3000) << "the chains hardly judge an address inside the last one";
}

// A searcher and a memo together, in the order of a search that sometimes restarts a little
// further on without judging the match, give what fresh searches and judgements give.
TEST(AddressValidation, SearchesLongHostsAsFreshSearchesAndJudgementsWould) {
  std::mt19937 random(6);
  for (int i = 0; i < 1500; ++i) {
    const std::u16string text = RandomLongHost(random);
    const HCAField field = i % 2 == 0 ? HCAField::kUrl : HCAField::kEmail;
    const Regex& regex = field == HCAField::kEmail ? EmailPattern().regex : UrlPattern().regex;
    Regex::Searcher searcher(regex, text);
    AddressMemo memo;
    for (std::size_t from = 0; const auto match = regex.Search(text, from);) {
      ASSERT_EQ(searcher.Search(from), match) << std::wstring(text.begin(), text.end());
      if (random() % 4 == 0) {
        from = match->start + 2 + random() % 2;
        continue;
      }
      Span fresh = *match;
      ASSERT_TRUE(JudgedWithTheMemoAsAfresh(text, fresh, field, memo)) << " at " << match->start;
      from = fresh.length > 0 ? fresh.End() : match->End();
    }
  }
}

}  // namespace
}  // namespace HCA::HCAUtils

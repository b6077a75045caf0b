/*
 * Checks how overlapping findings of different kinds are settled and how spans are carried back to
 * the input text. validate drops spans that lie inside certain other kinds, and
 * clearPhonesFromGeneralFormula drops phone numbers that are operands. Plain loops over the lists
 * compute the same results a second way, and random sets are run through both. Log output is
 * captured where a bad span is reported and returned unchanged.
 */
#include "hca/entity_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>

#include "support/log_capture.h"

namespace HCA::HCAUtils {
namespace {

TEST(EntitySet, RemovesSpansInsideThoseOfAnotherKind) {
  // A span is start and length, so kOuter ends at 10, kInner at 7 and kAcross at 14: kInner lies
  // inside kOuter, while kAcross crosses its end.
  constexpr Span kOuter{2, 8};
  constexpr Span kInner{2, 5};
  constexpr Span kAcross{6, 8};
  // Identical spans both stay for a formula and a phone number, but a URL displaces an identical
  // phone number. An email does not remove a formula inside it.
  const struct {
    EntitySet before;
    EntitySet after;
  } cases[] = {
      {{.math = {kOuter}, .urls = {kInner}, .phones = {kInner}}, {.math = {kOuter}}},
      {{.math = {kInner}, .urls = {kInner}, .phones = {kOuter}}, {.phones = {kOuter}}},
      {{.math = {kInner}, .urls = {kOuter}, .phones = {kOuter}}, {.urls = {kOuter}}},
      {{.math = {kInner}, .urls = {kInner}, .emails = {kOuter}},
       {.math = {kInner}, .emails = {kOuter}}},
      {{.emails = {kOuter}, .phones = {kInner, kAcross}},
       {.emails = {kOuter}, .phones = {kAcross}}},
      {{.math = {kOuter}, .phones = {kOuter}}, {.math = {kOuter}, .phones = {kOuter}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    EntitySet spans = c.before;
    spans.validate();
    EXPECT_EQ(spans.math, c.after.math);
    EXPECT_EQ(spans.urls, c.after.urls);
    EXPECT_EQ(spans.emails, c.after.emails);
    EXPECT_EQ(spans.phones, c.after.phones);
  }
}

TEST(EntitySet, RemovesPhoneNumbersThatAreOperands) {
  // The formula runs from 0 over formulaLength characters. In "55512 x 21st" it stops at ten,
  // before the "st", and the ordinal saves the phone number; "21th" is no ordinal, so there the
  // number goes.
  const struct {
    Text text;
    std::size_t formulaLength;
    SpanList phones;
    std::size_t kept;
  } cases[] = {
      {u"55512x2", 7, {{0, 5}}, 0},       {u"55512x55513", 11, {{0, 5}, {6, 5}}, 0},
      {u"555-12", 6, {{0, 6}}, 1},        {u"2x\n55512", 8, {{3, 5}}, 1},
      {u"2- 55512", 8, {{3, 5}}, 1},      {u"55512 +15551", 12, {{0, 5}, {6, 6}}, 2},
      {u"55512 x 21st", 10, {{0, 5}}, 1}, {u"55512 x 21th", 10, {{0, 5}}, 0},
      {u"55512x1st", 7, {{0, 5}}, 0},
  };
  for (const auto& c : cases) {
    EntitySet spans{.phones = c.phones, .generalFormulas = {{0, c.formulaLength}}};
    spans.clearPhonesFromGeneralFormula(c.text);
    EXPECT_EQ(spans.phones.size(), c.kept) << &c - cases;
  }
}

// The overlap rules as plainly written: every span of one list against every span of another,
// the lists edited in place.
void PlainValidate(EntitySet& spans) {
  // The order counts: a phone number removed here can no longer remove a URL or a formula below.
  // No loop edits the list it walks.
  for (const Span formula : spans.math) {
    clean(spans.phones, formula);
    clean(spans.urls, formula);
  }
  for (const Span phone : spans.phones) {
    clean(spans.urls, phone);
    clean(spans.math, phone);
  }
  for (const Span url : spans.urls) {
    clean(spans.math, url);
    clean(spans.phones, url, /*alsoIdentical=*/true);
  }
  for (const Span email : spans.emails) {
    clean(spans.urls, email);
    clean(spans.phones, email);
  }
}

void PlainClearPhonesFromGeneralFormula(EntitySet& spans, Text text) {
  SpanList& phones = spans.phones;
  for (const Span formula : spans.generalFormulas) {
    // erase invalidates next, so after a removal the walk goes on from the iterator that erase
    // returns.
    for (auto phone = phones.begin(); phone != phones.end();) {
      const auto next = phone + 1;
      const bool goes = isOperandOf(text, *phone, next != phones.end() ? &*next : nullptr, formula);
      phone = goes ? phones.erase(phone) : next;
    }
  }
}

// ownList is told apart by its address, so it must be the member of spans itself; a copy would
// leave the span's own list in the search, where it could match itself.
bool PlainOverlapsOtherKind(const EntitySet& spans, Span span, const SpanList& ownList) {
  const auto overlaps = [&](Span other) { return intersect(span, other); };
  for (const SpanList* list : {&spans.phones, &spans.urls, &spans.emails, &spans.math}) {
    if (list != &ownList && std::ranges::any_of(*list, overlaps)) return true;
  }
  return false;
}

// Short spans in a short text, so that many nest, meet, start together or are identical, and some
// are empty.
SpanList RandomSpans(std::mt19937& random, std::size_t textLength) {
  SpanList spans(random() % 7);
  for (Span& span : spans) {
    span.start = random() % (textLength + 1);
    // The first remainder keeps the end within the text, the second caps the length at 8. In a
    // text of 16 a span starting at 14 gets a length of 0 to 2.
    span.length = random() % (textLength - span.start + 1) % 9;
  }
  return spans;
}

EntitySet RandomSet(std::mt19937& random, std::size_t textLength) {
  return {.math = RandomSpans(random, textLength),
          .urls = RandomSpans(random, textLength),
          .emails = RandomSpans(random, textLength),
          .phones = RandomSpans(random, textLength),
          .generalFormulas = RandomSpans(random, textLength)};
}

TEST(EntitySet, RemovesWhatThePlainRulesRemove) {
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    SCOPED_TRACE(round);
    EntitySet fast = RandomSet(random, 16);
    EntitySet plain = fast;
    fast.validate();
    PlainValidate(plain);
    EXPECT_EQ(fast.math, plain.math);
    EXPECT_EQ(fast.urls, plain.urls);
    EXPECT_EQ(fast.emails, plain.emails);
    ASSERT_EQ(fast.phones, plain.phones);

    const KindOverlaps overlaps(fast);
    // These point into fast itself, since PlainOverlapsOtherKind compares addresses.
    const std::pair<const SpanList*, HCAField> kinds[] = {{&fast.phones, HCAField::kPhone},
                                                          {&fast.urls, HCAField::kUrl},
                                                          {&fast.emails, HCAField::kEmail},
                                                          {&fast.math, HCAField::kMath}};
    for (const auto& [list, kind] : kinds) {
      for (const Span span : *list) {
        EXPECT_EQ(overlaps.OverlapsOtherKind(span, kind),
                  PlainOverlapsOtherKind(fast, span, *list));
      }
    }
  }

  std::size_t removed = 0;
  static const Text kPieces[] = {u"5", u"1", u"+", u"-", u" ", u"\n", u"st", u"th", u"x", u"2"};
  for (int round = 0; round < 20000; ++round) {
    SCOPED_TRACE(round);
    std::u16string text;
    while (text.size() < 16) text += kPieces[random() % std::size(kPieces)];
    EntitySet fast = RandomSet(random, text.size());
    // Phone numbers get at least one character, which can push one past the end: {16, 0} in a text
    // of 16 becomes {16, 1}, and the next line drops it.
    for (Span& phone : fast.phones) phone.length = std::max<std::size_t>(phone.length, 1);
    std::erase_if(fast.phones, [&](Span phone) { return phone.End() > text.size(); });
    // A formula over the whole text puts every remaining phone number inside at least one.
    fast.generalFormulas.push_back({0, text.size()});
    EntitySet plain = fast;
    const std::size_t before = fast.phones.size();
    fast.clearPhonesFromGeneralFormula(text);
    PlainClearPhonesFromGeneralFormula(plain, text);
    ASSERT_EQ(fast.phones, plain.phones);
    removed += before - fast.phones.size();
  }
  // The texts must make operands often enough for the comparison to mean something.
  EXPECT_GT(removed, 1000u);
}

TEST(EntitySet, MapsASpanThroughTheGapTablesOrSaysWhyNot) {
  const GapList list{10, 14};
  const GapMap map{{0, 0}, {2, 1}, {3, 2}};
  const orla::test::LogCapture log;
  // Symbols 0 and 2 map to entries 0 and 1, positions 10 and 14, hence a length of 14 - 10 + 1 =
  // 5.
  EXPECT_EQ(EntitySet::getBaseIndexes({0, 3}, list, map), (Span{10, 5}));
  // In turn: no symbol at all, a last symbol 1 that the map lacks, and a last symbol 3 mapped to
  // entry 2 of a list with two entries.
  for (const Span span : {Span{0, 0}, Span{0, 2}, Span{0, 4}}) {
    EXPECT_EQ(EntitySet::getBaseIndexes(span, list, map), span);
  }
  EXPECT_THAT(log.Lines(),
              testing::ElementsAre("HCA_BUG: \nZero entity length",
                                   "HCA_BUG: \nSymbol not found in new gaps mapping",
                                   testing::StartsWith("HCA_BUG: \nSError in symbol position")));
}

}  // namespace
}  // namespace HCA::HCAUtils

#include "hca/entity_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace HCA::HCAUtils {
namespace {

TEST(EntitySet, RemovesSpansInsideThoseOfAnotherKind) {
  constexpr Span kOuter{2, 8};
  constexpr Span kInner{2, 5};
  constexpr Span kAcross{6, 8};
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

TEST(EntitySet, MapsASpanThroughTheGapTablesOrSaysWhyNot) {
  const GapList list{10, 14};
  const GapMap map{{0, 0}, {2, 1}, {3, 2}};
  const orla::test::LogCapture log;
  EXPECT_EQ(EntitySet::getBaseIndexes({0, 3}, list, map), (Span{10, 5}));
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

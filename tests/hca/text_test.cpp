/*
 * Holds BackToFrontCopy to what updateString leaves when it applies the same replacements to a
 * string one by one. Fixed cases check both ways against a written result; random rounds then
 * compare the two with each other.
 */
#include "hca/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace HCA::HCAUtils {
namespace {

// The span counts positions in the text as earlier replacements left it, so it may cover
// characters that one of them put in.
struct Replacement {
  Span span;
  std::u16string text;
};

std::u16string CopyFromTheBack(Text text, const std::vector<Replacement>& replacements) {
  BackToFrontCopy copy(text);
  for (const Replacement& r : replacements) copy.Replace(r.span, r.text);
  return std::move(copy).Take();
}

// The copy made in place, one replacement after the other.
std::u16string CopyInPlace(Text text, const std::vector<Replacement>& replacements) {
  std::u16string copy(text);
  for (const Replacement& r : replacements) updateString(copy, r.span, r.text);
  return copy;
}

TEST(BackToFrontCopy, LeavesWhatReplacingInPlaceLeaves) {
  const struct {
    Text text;
    std::vector<Replacement> replacements;
    Text copy;
  } cases[] = {
      {u"", {}, u""},
      {u"abc", {}, u"abc"},
      {u"abcdef", {{{3, 2}, u"X"}, {{0, 2}, u"YY"}}, u"YYcXf"},
      {u"abcdef", {{{3, 3}, u"Z"}, {{0, 3}, u""}}, u"Z"},
      // "abXYZef", whose "bXY" the second replaces.
      {u"abcdef", {{{2, 2}, u"XYZ"}, {{1, 3}, u"Q"}}, u"aQZef"},
      // "abc", of which the second span finds only two characters.
      {u"abcd", {{{3, 1}, u""}, {{1, 3}, u"Q"}}, u"aQ"},
      {u"ab", {{{1, 0}, u"P"}, {{1, 0}, u"Q"}}, u"aQPb"},
      {u"ab", {{{2, 0}, u"P"}, {{0, 2}, u"Q"}}, u"QP"},
  };
  // Checking both against the written copy catches a mistake that they share, which the random
  // rounds can't.
  for (const auto& c : cases) {
    EXPECT_EQ(CopyFromTheBack(c.text, c.replacements), std::u16string(c.copy));
    EXPECT_EQ(CopyInPlace(c.text, c.replacements), std::u16string(c.copy));
  }

  // Spans that meet, overlap, hold nothing or share a start, and replacements of any length.
  std::mt19937 random(5);
  for (int round = 0; round < 20000; ++round) {
    SCOPED_TRACE(round);
    std::u16string text;
    for (std::size_t length = random() % 24; text.size() < length;) text += u"abcd"[random() % 4];
    std::vector<Replacement> replacements(random() % 6);
    for (Replacement& r : replacements) {
      // The start may equal the text's size, where only an empty span fits; the added one also
      // keeps the divisor above zero for an empty text.
      r.span.start = random() % (text.size() + 1);
      r.span.length = random() % (text.size() - r.span.start + 1);
      for (std::size_t length = random() % 5; r.text.size() < length;)
        r.text += u"XYZ"[random() % 3];
    }
    // Replacements must run from the highest start down. The stable sort keeps equal starts in the
    // order drawn, and that order shows in the result: P and then Q at one place give "QP".
    std::ranges::stable_sort(replacements, std::greater(),
                             [](const Replacement& r) { return r.span.start; });
    ASSERT_EQ(CopyFromTheBack(text, replacements), CopyInPlace(text, replacements));
  }
}

}  // namespace
}  // namespace HCA::HCAUtils

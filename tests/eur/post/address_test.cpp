/*
 * Checks how marks in e-mail and web addresses are repaired, and which words are then joined into
 * one address. Pages are drawn through DecodedPage, a pass edits the best sentence in place, and
 * the result is read back as text with '|' between words.
 */
#include <gtest/gtest.h>

#include "decoded_page.h"
#include "eur/post/address_marks.h"
#include "eur/post/char_ink.h"
#include "eur/post/output/address_ranges.h"

namespace HWR::eurpost {
namespace {

using namespace orla::test;

TEST(AddressMarks, AreRepairedInPlace) {
  const std::u16string_view cases[][2] = {
      {u"http.//a", u"http://a"},         {u"ftp;|1/a", u"ftp:|//a"},
      {u"https:llwa", u"https://wa"},     {u"WwW,a", u"www.a"},
      {u"http://a,com", u"http://a.com"}, {u"a@b-co,UK", u"a@b.co.UK"},
      {u"a@http.//b", u"a@http.//b"},     {u"a,com", u"a,com"},
  };
  for (const auto& [written, expected] : cases) {
    DecodedPage page;
    page.Write(written);
    EXPECT_EQ(page.After(RepairEmailUrlMarks), expected);
  }
}

TEST(AddressMarks, ADotIsCutFromEitherNeighbour) {
  for (const bool trailing : {true, false}) {
    DrawnChar host = Letter(u'b', 48);
    DrawnChar suffix = Letter(u'd', 80);
    if (trailing) {
      // The dot at x 74 lies between b, which ends at 68, and d, which starts at 80. It is the
      // last stroke of b or the first of d, so it always borders the place where the new character
      // goes.
      host.strokes.push_back(Dot(74, 64));
    } else {
      suffix.strokes.insert(suffix.strokes.begin(), Dot(74, 64));
    }
    DecodedPage page;
    page.Draw({{Letter(u'a', 0), Letter(u'@', 24), host, suffix, Letter(u'e', 104)}});
    ASSERT_EQ(page.After(RepairEmailUrlMarks), u"a@b.de");
    EXPECT_EQ(InkBox(page.Best().At(0, 3)), (RectHcr{74, 74, 64, 64}));
    // The neighbours' boxes must shrink back to their own letters once the dot is gone.
    EXPECT_EQ(page.Best().At(0, 2).box.MaxX, 68);
    EXPECT_EQ(page.Best().At(0, 4).box.MinX, 80);
  }
}

TEST(AddressRanges, ReachFromTheNameToTheSuffixInAnyLongSentence) {
  std::u16string layout;
  for (int i = 0; i < 300; ++i) layout += u"x  ";
  DecodedPage page;
  page.Write(layout + u"jo|e  @b  .co  .uk  y");
  // The layout has 300 single letters and then jo, e, @b, .co, .uk and y. A flag joins a word to
  // the next one, so the four from jo to .co are set and .uk, the last of the address, is not.
  std::vector<bool> expected(306);
  std::fill_n(expected.begin() + 300, 4, true);
  EXPECT_EQ(MergeWordForEmailURL(page.Best(), 33), expected);
}

}  // namespace
}  // namespace HWR::eurpost

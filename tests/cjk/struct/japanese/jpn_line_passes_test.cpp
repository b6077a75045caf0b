/*
 * Tests two passes over the candidate strings of a whole line, without any strokes. SecondaryProc
 * resizes kana by the boxes of the path a string came from, and AdjustJpnCand rewrites the list of
 * strings itself.
 */
#include <gtest/gtest.h>

#include "cjk/struct/post_proc_for_struct.h"

namespace HWR {
namespace {

using Texts = std::vector<std::u16string>;

stLineCandBufHcr Buffer(const Texts& texts) {
  stLineCandBufHcr buf;
  for (const auto& text : texts) buf.strings[buf.count++].text = text;
  return buf;
}

// The boxes all start at 0 and overlap, as only their sizes are meant to count.
stWordPathHcr Squares(const std::vector<int>& sides) {
  stWordPathHcr path;
  for (const int side : sides) path.chars.emplace_back().SetBox({0, side, 0, side});
  return path;
}

std::u16string Resized(const std::u16string& text, std::vector<stWordPathHcr> paths, int from = 0) {
  stLineCandBufHcr buf = Buffer({text});
  // Ties string 0 to the path whose boxes measure it.
  buf.pathIndex[0] = static_cast<uint16_t>(from);
  stPostGlobalInfoHcr info;
  info.paths = paths;
  POSTProcForStructJpn::SecondaryProc(buf, info);
  return buf.strings[0].text;
}

TEST(JpnSecondaryProc, SizesKanaByThePreviousCharacter) {
  // The sides bracket the limits: after キ of 100, ャ is enlarged at 73 but not at 72; after ゃ, よ
  // shrinks at 129 but not at 130.
  const struct {
    std::u16string text;
    std::vector<int> sides;
    std::u16string expected;
  } cases[] = {
      {u"キャ", {100, 73}, u"キヤ"},  {u"キャ", {100, 72}, u"キャ"},
      {u"キヤ", {100, 42}, u"キャ"},  {u"きや", {100, 42}, u"きや"},
      {u"ゃよ", {100, 129}, u"ゃょ"}, {u"ゃよ", {100, 130}, u"ゃよ"},
      {u"ゃい", {100, 100}, u"ゃい"}, {u"ぅみ", {100, 100}, u"うみ"},
  };
  for (const auto& c : cases) EXPECT_EQ(Resized(c.text, {Squares(c.sides)}), c.expected);
}

TEST(JpnSecondaryProc, MeasuresOnlyThePathThatTheStringCameFrom) {
  // Path 2 has three characters for a string of two, so it cannot measure it and the text stays.
  const std::vector paths = {Squares({100, 100}), Squares({100, 30}), Squares({100, 30, 100})};
  EXPECT_EQ(Resized(u"キヤ", paths, 1), u"キャ");
  EXPECT_EQ(Resized(u"キヤ", paths, 2), u"キヤ");
  EXPECT_EQ(Resized(u"キヤ", paths, cjk::kNoPath), u"キヤ");
}

TEST(AdjustJpnCand, OffersTheToggledStringSecond) {
  const struct {
    Texts before, after;
  } cases[] = {
      {{u"ゃ", u"や", u"キ", u"ケ"}, {u"ゃ", u"や", u"ケ", u"キ"}},
      {{u"ゃ", u"や", u"キ"}, {u"ゃ", u"や", u"や"}},
      {{u"きゃあっ", u"木"}, {u"きゃあっ", u"きやぁっ"}},
      {{u"木", u"本", u"水"}, {u"木", u"木", u"本"}},
  };
  // The count never grows: 木 has nothing to toggle, so a copy of it goes second, 本 moves to third
  // and 水 drops out.
  for (const auto& c : cases) {
    stLineCandBufHcr buf = Buffer(c.before);
    POSTProcForStructJpn::AdjustJpnCand(buf);
    Texts texts;
    for (const auto& string : buf.Valid()) texts.push_back(string.text);
    EXPECT_EQ(texts, c.after);
  }
}

TEST(AdjustJpnCand, WritesBehindACountOfOne) {
  stLineCandBufHcr buf = Buffer({u"や", u"せ"});
  // The pass still writes the second string, so the place behind the count must exist.
  buf.count = 1;
  POSTProcForStructJpn::AdjustJpnCand(buf);
  EXPECT_EQ(buf.count, 1);
  EXPECT_EQ(buf.strings[1].text, u"ゃ");
}

}  // namespace
}  // namespace HWR

/*
 * Covers the basic handling of ink: splitting it at its marks, boxing it, regrouping codes and
 * writing it to a file whose bytes are then read back.
 */
#include "core/ink.h"

#include <gmock/gmock.h>

#include <fstream>

#include "core/arrange.h"
#include "core/byte_reader.h"
#include "core/point_file.h"
#include "support/ink_builder.h"

namespace HWR {
namespace {

using namespace orla::test;

TEST(Strokes, StopAtTheEndMarkOrTheLastPair) {
  constexpr Point kPoint{1, 2};
  // Two stroke ends in a row enclose an empty stroke, a last stroke without an end mark still
  // counts, and pairs behind the ink end are not reached.
  const struct {
    StrokePointList ink;
    std::vector<size_t> lengths;
  } cases[] = {
      {{}, {}},
      {{kInkEnd}, {}},
      {{kPoint, kPoint, kStrokeEnd, kStrokeEnd, kPoint, kStrokeEnd, kInkEnd}, {2, 0, 1}},
      {{kPoint, kStrokeEnd, kPoint}, {1, 1}},
      {{kPoint, kInkEnd, kPoint, kStrokeEnd}, {1}},
  };
  for (const auto& c : cases) {
    std::vector<size_t> lengths;
    for (const Stroke stroke : Strokes(c.ink)) lengths.push_back(stroke.size());
    EXPECT_EQ(lengths, c.lengths);
  }
}

TEST(BoxOf, PassesOverMarks) {
  EXPECT_EQ(BoxOf(MakeInk({Line(5, 9, 30, 12), Dot(7, 40)})), (RectHcr{5, 30, 9, 40}));
  EXPECT_TRUE(BoxOf(MakeInk({})).IsEmpty());
}

TEST(MakeArrange, KeepsTheOrderOfBothGroups) {
  std::u16string codes = u"a1b2c";
  // The moved codes keep their order in the text, not that of the list: 1 stays ahead of 2.
  EXPECT_EQ(MakeArrange(codes, u"21", Toward::kFront), 5);
  EXPECT_EQ(codes, u"12abc");
  EXPECT_EQ(MakeArrange(codes, u"b1", Toward::kBack), 3);
  EXPECT_EQ(codes, u"2ac1b");
}

TEST(PointFile, AppendsRecordsWithTheirHeaders) {
  const std::string path = testing::TempDir() + "orla_point_file.plt";
  const StrokePointList ink = MakeInk({Dot(3, 4), Dot(5, 6)});
  ASSERT_TRUE(WritePointFile(path.c_str(), ink, true, std::string(300, 'x')));
  ASSERT_TRUE(WritePointFile(path.c_str(), ink, false, "ab"));

  std::ifstream file(path, std::ios::binary);
  const std::string content(std::istreambuf_iterator<char>(file), {});
  ByteReader in(std::as_bytes(std::span(content)));
  // The text is cut to 256 units. A record takes 540 bytes: 4 for these two numbers, 512 for the
  // text, 4 for a count and 20 for five points.
  EXPECT_THAT(in.Array<uint16_t>(2).ToVector(), testing::ElementsAre(540, 256));
  EXPECT_THAT(in.Seek(540).Array<uint16_t>(5).ToVector(),
              testing::ElementsAre(540, 2, 'a', 'b', 0));
  EXPECT_EQ(in.Seek(540 + 516).U32(), 2);
  EXPECT_EQ(in.Array<Point>(5).ToVector(), ink);
  EXPECT_FALSE(WritePointFile("/no/such/folder/file", ink, true, ""));
}

}  // namespace
}  // namespace HWR

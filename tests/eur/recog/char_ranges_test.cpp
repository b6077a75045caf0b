/*
 * Checks how the runs of decoded characters, which refer to the pieces the decoder saw, are turned
 * into runs of the ink as it was written. Decoded lists the pieces with their source strokes,
 * Map() gives the characters their runs in pairs of the pieces and starts the mapping, and
 * RunsOf() returns first pair and length in the original ink. A stroke there ends in a pair of its
 * own, so eleven points take twelve pairs.
 */
#include "eur/recog/char_ranges.h"

#include <gtest/gtest.h>

#include "core/stroke_common.h"
#include "eur/common/line_ink.h"
#include "eur/recog/request_fixture.h"
#include "support/last_error.h"

namespace HWR::eur {
namespace {

using namespace orla::test;

// Where a piece comes from. Every piece has ten points, so piece n starts at pair 11 n.
struct Source {
  int stroke;
  int position = 0;
};

struct Decoded : EurRequest {
  Decoded(const std::vector<Trace>& traces, const std::vector<Source>& sources)
      : EurRequest(traces) {
    info.strokes = MeasureStrokes(ink);
    LineInk line;
    for (const auto [stroke, position] : sources) {
      line.strokes.push_back({Trace(10), {}, 0, stroke, position});
    }
    info.points = line.Pairs();
    info.pieces = line.Records();
  }

  void Map(const Runs& characters) {
    for (size_t i = 0; i < characters.size(); ++i) {
      // The records point into info.points until the mapping, so the pieces must be complete
      // before this and stay in place.
      AddRun(records[i], InkView(info.points).subspan(characters[i].first, characters[i].second));
    }
    MapRecordsOntoInk(info, records);
  }

  stGlobalInfoEurHcr info{param};
};

Trace Eleven() { return Line(0, 0, 100, 0, 10); }

TEST(CharRanges, CharactersShareAStrokeByLengthWithoutSharingAPoint) {
  // The first half of the length holds only the first two points.
  Decoded text({{{0, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}}}, {{0}});
  // The length is 80, and its half at 40 takes in points 0 and 1. The other four points and the
  // stroke end make the 5 pairs of the second run.
  text.Map({{0, 5}, {5, 6}});
  EXPECT_EQ(text.RunsOf(0), Runs({{0, 2}}));
  EXPECT_EQ(text.RunsOf(1), Runs({{2, 5}}));
}

TEST(CharRanges, ALonePieceThatStartsInsideItsStrokeReachesOnlyToItsEnd) {
  // The one piece is the second half of the stroke, whose points lie 1/10 of it apart. Its halves
  // are 512 to 768 and 768 to 1024: points 5 to 8, and 9 to 10 with the stroke end.
  Decoded text({Eleven()}, {{0, 512}});
  text.Map({{0, 5}, {5, 6}});
  EXPECT_EQ(text.RunsOf(0), Runs({{5, 4}}));
  EXPECT_EQ(text.RunsOf(1), Runs({{9, 3}}));
}

TEST(CharRanges, ADelayedStrokeBecomesASecondRun) {
  Decoded text({Eleven(), Dot(9, 9)}, {{0}, {0, 205}, {1}, {0, 614}});
  // The first character has pieces 0 to 2, among them the dot, whose pairs 12 and 13 follow the
  // long stroke. Position 614 of 1024 falls at point 6; the first character keeps that point and
  // the second starts at 7.
  text.Map({{0, 33}, {33, 11}});
  EXPECT_EQ(text.RunsOf(0), Runs({{0, 7}, {12, 2}}));
  EXPECT_EQ(text.RunsOf(1), Runs({{7, 5}}));
}

TEST(CharRanges, TwoCharactersOnOnePointBothGetIt) {
  Decoded text({Dot(5, 5)}, {{0}});
  text.Map({{0, 5}, {5, 6}});
  EXPECT_EQ(text.RunsOf(0), Runs({{0, 2}}));
  EXPECT_EQ(text.RunsOf(1), Runs({{0, 2}}));
}

TEST(CharRanges, StrokesThatWereSetAsideAreNamedByNumber) {
  Decoded text({Eleven(), Dot(1, 1), Dot(2, 2)}, {{0}});
  // With no run start, the two numbers are the first and last stroke: 1 and 2 give the four pairs
  // from 12 on. Stroke 3 does not exist, so the next record ends up without a run.
  text.records[1] = {.RunStart = {}, .RunPointNum = {1, 2}, .RunNum = 1, .LineID = 4};
  text.records[2] = {.RunStart = {}, .RunPointNum = {2, 3}, .RunNum = 1, .LineID = 4};
  // Two pairs are enough to claim the whole of stroke 0, as no other character shares it.
  text.Map({{3, 2}});
  EXPECT_EQ(text.RunsOf(0), Runs({{0, 12}}));
  EXPECT_EQ(text.RunsOf(1), Runs({{12, 4}}));
  EXPECT_EQ(text.records[1].LineID, 4);
  EXPECT_EQ(text.records[2].RunNum, 0);
}

TEST(CharRanges, ARunOutsideThePiecesLosesOnlyItsOwnInk) {
  Decoded text({Eleven()}, {{0}});
  // Pair 10 is the stroke end behind the ten points and holds no ink, and the second run is empty.
  text.Map({{10, 1}, {0, 0}, {0, 11}});
  EXPECT_EQ(Recorded(), Error(kErrGeneral, "PostProcCharInfoToPreProcInputRange"));
  EXPECT_EQ(text.RunsOf(0), Runs());
  EXPECT_EQ(text.RunsOf(1), Runs());
  EXPECT_EQ(text.RunsOf(2), Runs({{0, 12}}));
}

TEST(CharRanges, ANinthRunLeavesNoPointerBehind) {
  Decoded text(std::vector(11, Dot(1, 1)),
               {{10}, {9}, {8}, {7}, {6}, {5}, {4}, {3}, {2}, {1}, {0}});
  // The pieces are in reverse order, so the nine strokes of the second character cannot join into
  // longer runs. One run too many clears all three records, even the two that needed a single run.
  text.Map({{0, 11}, {11, 99}, {110, 11}});
  EXPECT_EQ(Recorded(), Error(kErrGeneral, "GetRawInputRangeForChar"));
  for (int character = 0; character < 3; ++character) EXPECT_EQ(text.RunsOf(character), Runs());
}

}  // namespace
}  // namespace HWR::eur

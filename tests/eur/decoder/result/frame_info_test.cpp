/*
 * Checks how counts of decoded frames are mapped back to points of ink, for the characters of a
 * sentence and for the nodes of a lattice, and what a result keeps once it is full. StrokesOf
 * gives all points the same place, so the stroke lengths alone decide where a boundary goes.
 * SentenceWriter has to add the words before updateSentenceInfo can move their characters.
 */
#include "eur/decoder/result/frame_info.h"

#include <gtest/gtest.h>

#include "eur/decoder/result/sentence_writer.h"

namespace HWR::decoder {
namespace {

StrokePointList StrokesOf(const std::vector<int>& lengths) {
  StrokePointList points;
  for (const int length : lengths) AppendStroke(points, StrokePointList(length, Point{1, 1}));
  // The end marker belongs to no character: strokes of 3 and 4 points yield runs of 4 and 5, which
  // are the points and one pen-up mark for each stroke.
  points.push_back(kInkEnd);
  return points;
}

TEST(FrameInfo, MovesCharacterBoundariesOntoNearbyPenUps) {
  const struct {
    std::vector<int> strokes, frames, pairs;
  } cases[] = {
      {{3, 4}, {3, 4}, {4, 5}},      // a character takes the mark that follows it
      {{6, 7}, {7, 6}, {7, 8}},      // one point too many
      {{5, 8}, {7, 6}, {8, 7}},      // two are out of reach
      {{8, 6}, {6, 8}, {9, 7}},      // two points too few
      {{6, 3, 6}, {7, 8}, {11, 7}},  // equally far: to the right
      {{3}, {2, 9, 9}, {2, 2, 0}},   // more frames than points
  };
  // In the third case the boundary lies two points past the pen-up and stays there, so the runs
  // are 7 points and a mark, then 6 and a mark. In the last, the second character gets the one
  // point left and its mark, and the third gets nothing.
  for (const auto& c : cases) {
    const StrokePointList points = StrokesOf(c.strokes);
    const HMMFrameInfo mapper(points);
    HwrSentRst result;
    SentenceWriter writer(mapper, result, result.sentences[0]);
    for (const int frames : c.frames)
      writer.AddWord({}, std::vector{LatticeChar{.frames = frames}});
    mapper.updateSentenceInfo(result, result.sentences[0]);

    std::vector<int> pairs;
    const Point* next = points.data();
    for (const HwrCharHyp& character : result.chars) {
      // Each run must begin where the one before it ended, so the ink is divided without gaps or
      // overlaps.
      EXPECT_EQ(character.runStart[0], next);
      next += pairs.emplace_back(character.runPts[0]);
    }
    EXPECT_EQ(pairs, c.pairs);
  }
}

// Start, sentence start, a word of each length, sentence end.
void WriteChain(LatticeCPP& lattice, std::vector<int> lengths) {
  // The empty entries stand for the sentence start and end. Lengths 8 and 12 give node times 0, 0,
  // 8, 20, 20, so node 2 is the boundary between the words and arcs 1 and 2 are the words.
  lengths.insert(lengths.begin(), 0);
  lengths.push_back(0);
  lattice.Resize(lengths.size(), lengths.size() + 1);
  for (size_t i = 0; i < lengths.size(); ++i) {
    lattice.GetLatNode(i + 1).time = lattice.GetLatNode(i).time + lengths[i];
    lattice.GetArc(i).Connect(lattice.GetLatNode(i), lattice.GetLatNode(i + 1));
  }
  ASSERT_TRUE(lattice.CheckLatAlign());
}

TEST(FrameInfo, SnapsLatticeNodesOntoPenUps) {
  for (const int firstWord : {8, 10, 12}) {
    LatticeCPP lattice;
    WriteChain(lattice, {firstWord, 20 - firstWord});
    ASSERT_TRUE(HMMFrameInfo(StrokesOf({10, 10})).updateLatticeInfo(lattice));
    // Node times count the mark after the first 10 points, hence 11, while the frames of the
    // characters do not and still add up to 20.
    EXPECT_EQ(lattice.GetLatNode(2).time, 11);
    EXPECT_EQ(lattice.GetArc(1).characters[0].frames + lattice.GetArc(2).characters[0].frames, 20);
  }
}

TEST(FrameInfo, RefusesALatticeThatDoesNotFitTheInk) {
  const auto fits = [](const std::vector<int>& strokes) {
    LatticeCPP lattice;
    WriteChain(lattice, {20});
    return HMMFrameInfo(StrokesOf(strokes)).updateLatticeInfo(lattice);
  };
  EXPECT_TRUE(fits(std::vector(512, 1)));
  EXPECT_FALSE(fits(std::vector(513, 1)));
  EXPECT_FALSE(fits({}));
  EXPECT_FALSE(fits({10}));
}

TEST(SentenceWriter, StoresWhatThereIsRoomFor) {
  const StrokePointList points = StrokesOf({5});
  const LSTMFrameInfo mapper(points);
  HwrSentRst result;
  HwrSentHyp& sentence = result.sentences[0];
  SentenceWriter writer(mapper, result, sentence);
  const std::vector<LatticeChar> characters(300, {.code = u'a', .frames = 1});
  // A word takes 256 of its 300 characters, so 44 words use up the room for 44 * 256 = 11264.
  // Later words are still added, without characters, until there are 1024.
  for (int i = 0; i < 1100; ++i) writer.AddWord({}, characters);
  EXPECT_EQ(sentence.WordNum(), 1024);
  EXPECT_EQ(sentence.words[43].CharNum(), 256);
  EXPECT_EQ(sentence.words[44].CharNum(), 0);
  EXPECT_EQ(result.chars.size(), 11264U);
}

}  // namespace
}  // namespace HWR::decoder

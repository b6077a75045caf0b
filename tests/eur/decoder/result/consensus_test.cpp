/*
 * Turns small hand-written sentences into lattices and checks how their best paths are ranked and
 * divided into segments. WriteSentences gives each sentence its own chain of nodes and arcs,
 * BestPaths searches the lattice, and ApplyConsensus then works on the paths found. Ranked runs
 * these steps in that order and flattens the paths to strings, so that one table can compare
 * texts, segments and order at once.
 */
#include "eur/decoder/result/consensus.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "eur/decoder/result/scores.h"

namespace HWR::decoder {
namespace {

struct Word {
  std::u16string text;
  int endTime = 0;
};
struct Sentence {
  float score = 0;
  std::vector<Word> words;
};

// A sorted lattice in which the sentences share only their start and their final node.
void WriteSentences(LatticeCPP& lattice, const std::vector<Sentence>& sentences) {
  // Later calls pass 0 for the list that is not to grow. The references to the start and final
  // nodes are held through all of them, so growing must not move existing nodes.
  lattice.Resize(1, 3);
  LatticeNode& start = lattice.GetLatNode(1);
  LatticeNode& final = lattice.GetLatNode(2);
  lattice.GetArc(0).Connect(lattice.GetLatNode(0), start);
  const auto addArc = [&](LatticeNode& from, LatticeNode& to) -> LatticeArc& {
    lattice.Resize(lattice.GetArcCount() + 1, 0);
    lattice.GetArcs().back()->Connect(from, to);
    return *lattice.GetArcs().back();
  };
  for (const Sentence& sentence : sentences) {
    LatticeNode* last = &start;
    for (const Word& word : sentence.words) {
      lattice.Resize(0, lattice.GetLatNodeCount() + 1);
      LatticeNode& node = *lattice.GetLatNodes().back();
      // The final node takes the time of the word written last, so the sentences of one lattice
      // must end together, as they do below in frame 40 or 9.
      node.time = final.time = word.endTime;
      LatticeArc& arc = addArc(*std::exchange(last, &node), node);
      for (const char16_t code : word.text) arc.characters.push_back({.code = code});
    }
    addArc(*last, final).weight = sentence.score;
  }
  for (LatticeNode* node : lattice.GetLatNodes()) node->treeNode = node->serial;
  for (LatticeArc* arc : lattice.GetArcs()) arc->consensusPosterior = kNoScore;
  lattice.SortLattice();
}

// Each word is followed by its segment.
std::vector<std::u16string> Ranked(const std::vector<Sentence>& sentences) {
  LatticeCPP lattice;
  WriteSentences(lattice, sentences);
  BestPaths search(lattice);
  ApplyConsensus(search.Paths(), 0);
  std::vector<std::u16string> texts;
  for (const CompletePath& path : search.Paths()) {
    std::u16string& text = texts.emplace_back();
    for (const NbestPath* word : path.words) {
      for (const LatticeChar& character : word->arc->characters) text += character.code;
      // One digit is enough for segments 0 to 9. An arc without characters, such as the one into
      // the final node, adds nothing.
      if (!word->arc->characters.empty()) text += static_cast<char16_t>(u'0' + word->segment);
    }
  }
  return texts;
}

// By score alone "x" would win the third case. As plain exponentials, the other two spellings add
// up to 0.29 + 0.22 = 0.51 against its 0.37, so both move ahead of it.
TEST(Consensus, NumbersSegmentsAndReranksShortSentences) {
  const struct {
    std::vector<Sentence> sentences;
    std::vector<std::u16string> ranked;
  } cases[] = {
      // Boundaries a frame apart are shared; two frames apart they are not.
      {{{-2, {{u"c", 20}, {u"d", 40}}}, {-1, {{u"a", 21}, {u"b", 40}}}}, {u"a1b2", u"c1d2"}},
      {{{-1, {{u"a", 20}, {u"b", 40}}}, {-2, {{u"c", 22}, {u"d", 40}}}}, {u"a1b1", u"c1d1"}},
      // Spellings of one word pool their votes.
      {{{-1, {{u"x", 40}}}, {-1.25, {{u"żя", 40}}}, {-1.5, {{u"ŻЯ", 40}}}},
       {u"żя1", u"ŻЯ1", u"x1"}},
      // A comma that most paths have is put in; a full stop is not.
      {{{-1, {{u"a", 40}}}, {-1.25, {{u"a", 30}, {u",", 40}}}, {-1.5, {{u"A", 35}, {u",", 40}}}},
       {u"a1,1", u"A1,1", u"a1"}},
      {{{-1, {{u"a", 40}}}, {-1.25, {{u"a", 30}, {u".", 40}}}, {-1.5, {{u"A", 35}, {u".", 40}}}},
       {u"a1", u"a1.1", u"A1.1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Ranked(c.sentences), c.ranked);
}

TEST(BestPaths, AreTheTenBestInOrder) {
  std::vector<Sentence> sentences;
  // As 5 and 13 have no common factor, the scores take each value from 0 to -12 once, in mixed
  // order: 0, -5, -10, -2 and so on. The ten best are therefore 0 to -9.
  for (int i = 0; i < 13; ++i)
    sentences.push_back({static_cast<float>(-(i * 5 % 13)), {{u"a", 9}}});
  LatticeCPP lattice;
  WriteSentences(lattice, sentences);
  BestPaths search(lattice);
  ASSERT_EQ(search.Paths().size(), 10U);
  for (int rank = 0; rank < 10; ++rank) EXPECT_EQ(search.Paths()[rank].Score(), -rank);
  EXPECT_FALSE(lattice.CheckLatAlign());  // its characters have no frames
}

}  // namespace
}  // namespace HWR::decoder

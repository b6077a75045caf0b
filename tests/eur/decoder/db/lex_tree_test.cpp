/*
 * Builds small trees and checks word matching, node classes and the refusal of bad graphs. The
 * first two cases share one lexicon and the characters abc1A, from which their node numbers and
 * scores follow. The last lays out a tree by hand and loads it directly.
 */
#include "eur/decoder/db/lex_tree.h"

#include <gtest/gtest.h>

#include "eur/decoder/scripted_models.h"

namespace HWR {
namespace {

using namespace orla::test;
using namespace orla::tools;

const EurLexicon kLexicon{.words = {{u"cab", -2}, {u"ca", -1}, {u"a", -3}},
                          .loops = {{u"ab"}, {u"1", kLmIdDigits}}};

TEST(LexTree, KnowsItsWordsAndWhereOthersLeaveIt) {
  const OpenedDatabase db(ScriptedNetwork(u"abc1A", kLexicon));
  // The loops carry bab and 11 to their ends without making them words, while A has a model but
  // occurs in no entry.
  const struct {
    std::u16string_view text;
    bool isWord;
    int matched;
  } cases[] = {{u"cab", true, 3}, {u"ca", true, 2},   {u"a", true, 1},
               {u"c", false, 1},  {u"cac", false, 2}, {u"", false, 0},
               {u"A", false, 0},  {u"bab", false, 3}, {u"11", false, 2}};
  for (const auto& c : cases) {
    const auto match = decoder::MatchWord(db->Tree(), db->AcousticModel(), c.text);
    EXPECT_EQ(match.isWord, c.isWord) << &c - cases;
    EXPECT_EQ(match.FailPosition(), c.matched) << &c - cases;
  }
}

TEST(LexTree, ClassifiesItsNodes) {
  const OpenedDatabase db(ScriptedNetwork(u"abc1A", kLexicon));
  const DBLexTree& tree = db->Tree();
  ASSERT_EQ(tree.root, 8);  // after two sentence nodes, three words and three loop characters
  for (const auto& [node, type] : {std::pair{-1, 2}, {2, 0}, {4, 0}, {5, 1}, {7, 1}, {9, 0}}) {
    EXPECT_EQ(GetPronType(tree, node), type) << node;
  }
  // "a" and "c" are nodes 9 and 10, and "ca" 11.
  for (int node = 0; node < tree.NodeCount(); ++node) {
    EXPECT_EQ(tree.BeginsWord(node), node == 9 || node == 10) << node;
  }
  // The look-ahead is the best score still within reach: c leads to cab at -2 and ca at -1, so
  // node 10 holds -1.
  EXPECT_EQ(tree.LookAheadByte(9), QuantiseScore(-3));
  EXPECT_EQ(tree.LookAheadByte(10), QuantiseScore(-1));
  EXPECT_TRUE(tree.Node(11).AllowsAllCapitalsFrom(0)) << "there is no capital of c";
}

TEST(LexTree, RefusesWaysRoundThatTakeNoFrame) {
  // These index the node list below, so both must keep the same order.
  enum { kStart, kEnd, kWord, kRoot, kLetter, kRelay, kCollector };
  // Only kLetter takes a frame. The unchanged tree goes round through it: root, letter, relay,
  // word, collector, root. Each case replaces one successor list.
  const auto loads = [](int node, std::vector<int> successors) {
    decoder::TreeLayout tree{.nodes = {{255, {kRoot}},
                                       {255, {}},
                                       {255, {kCollector}},
                                       {254, {kLetter}},
                                       {0, {kRelay}},
                                       {254, {kWord}},
                                       {254, {kRoot, kEnd}}},
                             .lmIds = {0, 1, 2},
                             .collector = kCollector};
    tree.nodes[node].successors = std::move(successors);
    const Image image = LexTreeComponent(tree, decoder::LookAheadPlace::kEmbedded);
    return LoadLexTreeApkBin(image, {}, {}).has_value();
  };
  EXPECT_TRUE(loads(kRelay, {kWord, kLetter}));
  EXPECT_FALSE(loads(kRelay, {kWord, kRelay}));
  EXPECT_FALSE(loads(kWord, {kRelay}));
  EXPECT_FALSE(loads(kRoot, {kLetter, kStart}));
  // Root, relay, word, collector and root again would bypass the letter.
  EXPECT_FALSE(loads(kRoot, {kLetter, kRelay}));
  // The seven nodes end at 6, so 7 is out of range.
  EXPECT_FALSE(loads(kLetter, {kRelay, 7}));
}

}  // namespace
}  // namespace HWR

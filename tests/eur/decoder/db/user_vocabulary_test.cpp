/*
 * Turns lists of user words into compact tree images and checks which lists are refused, how the
 * nodes are laid out and when an image can be opened. CreateUrTree returns the image size or a
 * refusal and keeps the tree in the builder; WriteCompact then fills a buffer of exactly that
 * size. InitUserVoc has to mark the image in place before OpenUserVoc accepts it, and the image
 * must suit the models of the database it is opened with.
 */
#include "eur/decoder/db/user_vocabulary.h"

#include <gmock/gmock.h>

#include "eur/decoder/scripted_models.h"
#include "orla/records.h"

namespace HWR {
namespace {

using namespace orla::test;
using testing::ElementsAre;

// "|" ends an entry.
std::u16string List(std::u16string text) {
  std::ranges::replace(text, u'|', kUserWordEnd);
  return text;
}

// A refusal may be negative, and as a size it would become huge; max turns it into an empty image,
// for which the check on WriteCompact then fails.
Image Compile(UserDict& builder, const OpenedDatabase& db, const std::u16string& text) {
  Image image(std::max(0, builder.CreateUrTree(*db, List(text))));
  EXPECT_EQ(builder.WriteCompact(image), std::ssize(image));
  return image;
}

class UserVocabulary : public testing::Test {
 protected:
  Image Compile(const std::u16string& text) { return HWR::Compile(builder_, db_, text); }

  static std::vector<int> Next(const DBLexTree& tree, int node) {
    std::vector<int> next;
    for (const int successor : tree.Successors(node)) next.push_back(successor);
    return next;
  }

  OpenedDatabase db_{ScriptedNetwork(
      u"abc1AB", {.words = {{u"ab", -1}}, .loops = {{u"abc"}}, .userWordLogProbability = -4})};
  UserDict builder_;
};

TEST_F(UserVocabulary, RefusesBadLists) {
  EXPECT_EQ(builder_.CreateUrTree(*db_, {}), UserDict::kNoWordList);
  // In order: nothing at all, no end mark, a blank in front, a blank behind, an empty entry, two
  // blanks in a row, and 257 characters.
  const std::u16string malformed[] = {
      u"", u"ba", u" ba|", u"ba |", u"c||", u"b  a|", std::u16string(257, 'a') + u"|"};
  for (const auto& text : malformed) {
    EXPECT_EQ(builder_.CreateUrTree(*db_, List(text)), UserDict::kBadWordList);
  }
  // These are well formed but add nothing: "ab" is in the lexicon, "AB" is its capitals, and no
  // model exists for z.
  EXPECT_EQ(builder_.CreateUrTree(*db_, List(u"ab|AB|az|")), UserDict::kNoNewWord);

  std::u16string many;
  // Nine letters spell the bits of the number, so no two words share their tails and the tree
  // needs 512 x 247 nodes for them. A word has 9 + 247 = 256 characters, which still passes the
  // length check.
  for (int word = 0; word < 512; ++word) {
    for (int bit = 0; bit < 9; ++bit) many += (word >> bit & 1) != 0 ? u'a' : u'b';
    many += std::u16string(247, 'c') + u'|';
  }
  EXPECT_EQ(builder_.CreateUrTree(*db_, List(many)), UserDict::kTreeTooLarge);
  // The unknown z, the capitals, the lexicon's own word and the repetition leave no trace in the
  // image.
  EXPECT_EQ(Compile(u"ba|z|BA|ab|ba|"), Compile(u"ba|"));
}

TEST_F(UserVocabulary, LaysOutWordsAndPhrases) {
  Image image = Compile(u"a1b|b|b ca c|");
  ASSERT_EQ(InitUserVoc(image), 0);
  const DBLexTree tree = decoder::OpenUserVoc(image, *db_).value();

  // clang-format off
  enum { kStart, kEnd, kEndA1B, kEndB, kRoot, kA, kB, kA1, kA1B, kC, kLastC, kCA, kJoin, kLastJoin,
         kCollector, kNodes };
  // clang-format on
  EXPECT_EQ(std::ssize(image), 156 + 4 * kNodes + 4 * 6 + 4 + 8);
  EXPECT_EQ(tree.root, kRoot);
  EXPECT_EQ(tree.collector, kCollector);
  EXPECT_THAT(tree.lmIds.ToVector(), ElementsAre(0, 1, 2, 2));
  // "b ca c" runs kRoot, kB, kEndB, kJoin, kC, kCA, kLastJoin, kLastC, kCollector. The entry "b"
  // shares its start, so kEndB leads both to the join and to the collector, from which another
  // word or the end may follow.
  const std::vector<int> successors[kNodes] = {
      {kRoot},   {0},   {kCollector}, {kJoin, kCollector}, {kB, kA}, {kA1},    {kEndB},      {kA1B},
      {kEndA1B}, {kCA}, {kCollector}, {kLastJoin},         {kC},     {kLastC}, {kEnd, kRoot}};
  for (int node = 0; node < kNodes; ++node) {
    EXPECT_EQ(Next(tree, node), successors[node]) << node;
    EXPECT_EQ(tree.BeginsWord(node), IsAnyOf(node, kA, kB, kC, kLastC)) << node;
    EXPECT_EQ(tree.Node(node).AllowsAllCapitalsFrom(1), node == kA1B) << node;
  }
  EXPECT_EQ(tree.ModelByte(kJoin), decoder::kJunctionNode);

  // Only the root and "a" have a better score in the lexicon than a user word's own.
  const uint8_t own = orla::tools::QuantiseScore(-4);
  EXPECT_EQ(tree.ModelByte(kEndB), own);
  EXPECT_THAT(tree.lookAhead.ToVector(),
              ElementsAre(255, orla::tools::QuantiseScore(-1), own, own, own));
}

// Here the network's blank has the code 0, for which the HMM set has no model.
TEST(UserVocabularyOfEitherModel, LeavesOutAnEntryThatHoldsU0000) {
  using namespace std::string_literals;
  const orla::tools::EurLexicon lexicon{.words = {{u"ab"}}};
  const OpenedDatabase databases[] = {OpenedDatabase(ScriptedHmms(u"abc", lexicon)),
                                      OpenedDatabase(ScriptedNetwork(u"abc", lexicon))};
  for (const OpenedDatabase& db : databases) {
    SCOPED_TRACE(&db == databases ? "HMM set" : "network");
    UserDict builder;
    // The s suffix keeps the full length; a plain literal would end at its first U+0000.
    for (const std::u16string& text : {u"\0|"s, u"b\0a|"s, u"ba\0|"s, u"\0 ba|"s}) {
      EXPECT_EQ(builder.CreateUrTree(*db, List(text)), UserDict::kNoNewWord);
    }
    EXPECT_EQ(Compile(builder, db, u"ba|b\0a|\0|"s), Compile(builder, db, u"ba|"));
  }
}

TEST_F(UserVocabulary, IsWrittenOnceAndMarkedOnce) {
  // A buffer that is one byte too long is refused, and the refusal also drops the tree, so a
  // second try finds none.
  Image wrongSize(builder_.CreateUrTree(*db_, List(u"cB|")) + 1);
  EXPECT_EQ(builder_.WriteCompact(wrongSize), UserDict::kBadBuffer);
  EXPECT_EQ(builder_.WriteCompact(wrongSize), UserDict::kNoTree);

  Image image = Compile(u"c1|");
  EXPECT_FALSE(decoder::OpenUserVoc(image, *db_));
  // The cut spans must come before the full one, since a marked image returns -2. They must also
  // leave the image unmarked, or the full call could not return 0.
  EXPECT_EQ(InitUserVoc(std::span(image).subspan(24)), -1);
  EXPECT_EQ(InitUserVoc(std::span(image).first(image.size() - 13)), -3);
  EXPECT_EQ(InitUserVoc(std::span(image).first(image.size() - 1)), -5);
  EXPECT_EQ(InitUserVoc(image), 0);
  EXPECT_EQ(InitUserVoc(image), -2);
  EXPECT_TRUE(decoder::OpenUserVoc(image, *db_));

  const OpenedDatabase fewerModels(ScriptedNetwork(u"ab", {.words = {{u"a"}}}));
  EXPECT_FALSE(decoder::OpenUserVoc(image, *fewerModels));
}

}  // namespace
}  // namespace HWR

/*
 * Loads scripted n-gram components and checks the quantised score and next state that GetTransProb
 * returns. A state stands for a history, so the next state of one call is what the following call
 * takes. Scaling and combining are checked on the score table alone.
 */
#include "eur/decoder/db/ngram.h"

#include <gtest/gtest.h>

#include "writers/eur_ngram.h"

namespace HWR {
namespace {

using namespace decoder;
using orla::tools::NGramComponent;
using orla::tools::QuantiseScore;

TEST(NGram, BacksOffFromTrigramToUnigram) {
  const Image image = NGramComponent({.unigrams = {0, 0, -1, -2, -3},
                                      .contexts = {{{2}, {{{3, -0.5F}, {4, -1.5F}}, -4}},
                                                   {{3}, {{{2, -2.5F}, {3, -3.5F}}, -5}},
                                                   {{2, 3}, {{{2, -0.25F}}, -6}},
                                                   {{3, 2}, {{{0, -0.75F}}, -7}}}});
  const NGram model(LoadNGramApkBin(image).value());
  enum { k23 = 5, k32 };
  // An id that its context lacks costs that context's back-off, and the search goes on without the
  // oldest id: from (2, 3), id 4 costs -6, then -5 from (3), then its unigram -3. Apart from id 1,
  // which ends the sentence, the next state is the longest listed context ending in the id, or the
  // id alone.
  const struct {
    int state;
    uint8_t id;
    float score;
    int next;
  } cases[] = {
      {kLmSentenceStart, 0, 0, 0},
      {kLmNoHistory, 3, -2, 3},
      {2, 3, -0.5F, k23},
      {2, 4, -1.5F, 4},
      {2, 2, -4 - 1, 2},
      {k23, 2, -0.25F, k32},
      {k32, 0, -0.75F, 0},
      {k23, 3, -6 - 3.5F, 3},
      {k32, 3, -7 - 0.5F, k23},
      {k23, 4, -6 - 5 - 3, 4},
      {k23, 1, 0, kLmSentenceEnded},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(model.GetTransProb(c.state, c.id), (LmTransition{QuantiseScore(c.score), c.next}))
        << c.state << " to " << int{c.id};
  }
  EXPECT_EQ(model.GetTransProb(kLmSentenceStart, 2), (LmTransition{0, 2}));
  EXPECT_EQ(model.GetTransProb(kLmSentenceEnded, 2), (LmTransition{0, 2}));
}

TEST(NGram, WithoutContextsKeepsNoHistory) {
  const Image image = NGramComponent({.unigrams = {0, 0, -1}});
  const NGram model(LoadNGramApkBin(image).value());
  EXPECT_TRUE(model.IsUnigram());
  for (const int state : {kLmNoHistory, 0}) {
    EXPECT_EQ(model.GetTransProb(state, 2), (LmTransition{QuantiseScore(-1), kLmNoHistory}));
  }

  NGQTable table = model.GetNGramQTable();
  NGram::ApplyLmScaleNGram(table, 2, 0.5F);
  EXPECT_EQ(table.scores[QuantiseScore(-1)], -1.5F);
  EXPECT_EQ(NGram::GetZeroNGramScore(table), 0.5F);
}

TEST(NGram, CombinesIndexes) {
  // Index 200 leaves its partner unchanged; 50 + 50 - 200 is -100, which is 156 in eight bits. Yet
  // 0 wins over 1, and 1 over 9.
  const NGQTable table{.zeroIndex = 200};
  const std::array<uint8_t, 3> cases[] = {{0, 1, 0}, {9, 1, 1}, {200, 77, 77}, {50, 50, 156}};
  for (const auto& [a, b, sum] : cases) {
    EXPECT_EQ(table.Combine(a, b), sum);
    EXPECT_EQ(table.Combine(b, a), sum);
  }
}

}  // namespace
}  // namespace HWR

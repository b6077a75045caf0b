/*
 * Checks how token sets are merged within a fixed room, and how the memory below the search hands
 * out and reuses records. Merged takes keys with absolute scores, builds two sets from them,
 * merges the first into the second and returns the second in the same form, so the table needs no
 * relative scores.
 */
#include "eur/decoder/search/token_set.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace HWR::decoder {
namespace {

using Entries = std::vector<std::pair<int64_t, float>>;  // keys with absolute scores

Entries Merged(const Entries& source, const Entries& destination, Pruning pruning) {
  std::array<Token, 3> rooms[2];
  TokenSet sets[] = {TokenSet(rooms[0]), TokenSet(rooms[1])};
  for (const int side : {0, 1}) {
    std::vector<Token> tokens;
    for (const auto& [key, score] : side == 0 ? source : destination) {
      tokens.push_back({.score = score, .key = key});
    }
    sets[side].Assign(tokens, 0);
    // From here on a score has to be read through ScoreOf, since renormalising may change what the
    // tokens themselves hold.
    sets[side].Renormalise();
  }
  TokenMerger(3).MergeTokenSets(sets[0], sets[1], pruning);
  Entries merged;
  for (const Token& token : sets[1].Tokens())
    merged.emplace_back(token.key, sets[1].ScoreOf(token));
  return merged;
}

TEST(TokenSets, MergeByKeyAndKeepTheBest) {
  const struct {
    Entries source, destination;
    Pruning pruning;
    Entries merged;
  } cases[] = {
      {{{1, -1}, {2, -9}}, {{1, -4}, {2, -3}}, kNoPruning, {{1, -1}, {2, -3}}},
      {{{1, -5}, {3, -1}}, {{2, -2}, {4, -3}}, kNoPruning, {{2, -2}, {3, -1}, {4, -3}}},
      // Of equal scores the earliest go, however low they are.
      {{{1, -900}, {3, -900}}, {{2, -900}, {4, 0}}, kNoPruning, {{2, -900}, {3, -900}, {4, 0}}},
      {{{1, 0}, {3, 0}, {5, 0}}, {{2, 0}, {4, 0}}, kNoPruning, {{3, 0}, {4, 0}, {5, 0}}},
      {{{1, -1}, {2, -9}}, {}, {.threshold = -5}, {{1, -1}}},
      {{{1, -1}}, {{2, -4}, {3, -5}}, {.relativeFloor = -3}, {{1, -1}, {2, -4}}},
      {{{1, -6}}, {{2, -7}}, {.threshold = -5}, {{2, -7}}},
  };
  // The threshold applies to the source alone: in the last case -6 is dropped, but -7 stays in the
  // destination. The relative floor counts from the best score, so -1 and -3 keep a token at -4
  // and drop one at -5.
  for (const auto& c : cases) EXPECT_EQ(Merged(c.source, c.destination, c.pruning), c.merged);
}

TEST(SearchMemory, AlignsRecordsAndReusesTheLastFreed) {
  MemHeap heap(0);
  const char* small = heap.Allocate<char>(3).data();
  heap.Allocate<char>(2 * MemHeap::kMinBlockSize);
  EXPECT_EQ(heap.Allocate<char>(2).data(), small + 3);  // the older block still had room

  MemPool<double> pool(heap);
  // Five characters have been taken by now, so the heap must skip some bytes to align a double.
  double& record = pool.Allocate();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(&record) % alignof(double), 0U);
  pool.Free(pool.Allocate());
  // This record is freed after another one, so getting it back shows that the last freed goes out
  // first.
  pool.Free(record);
  EXPECT_EQ(&pool.Allocate(), &record);
}

}  // namespace
}  // namespace HWR::decoder

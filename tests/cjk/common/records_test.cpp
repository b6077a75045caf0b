/*
 * Checks the records that line recognition works on: ranked candidate lists, the slots of a word
 * path and the shared work memory. The list tests build a list with ListOf, change it and compare
 * codes and distances, because codes move between ranks while distances largely stay with the
 * rank.
 */
#include <gtest/gtest.h>

#include "cjk/common/segment_line.h"

namespace HWR::cjk {
namespace {

// Distances 100, 200, ...
CandidateList ListOf(std::u16string_view codes) {
  // u"abc" gets 100, 200 and 300. Codes beyond the count stay unset.
  CandidateList list;
  for (const char16_t code : codes) {
    list.codes[list.candNum] = code;
    list.dists[list.candNum] = static_cast<uint16_t>(100 * (list.candNum + 1));
    ++list.candNum;
  }
  return list;
}

std::vector<int> Distances(const CandidateList& list) {
  return {list.dists.begin(), list.dists.begin() + list.Count()};
}

TEST(CandidateList, RaisesAPresentCodeWithoutMovingDistances) {
  for (const auto raise : {&CandidateList::RaiseOrInsert, &CandidateList::RaiseOrReplace}) {
    CandidateList list = ListOf(u"abcd");
    EXPECT_EQ((list.*raise)(u'd', 1), u'd');
    // Raising u'd' swapped it with u'b'. u'a' already stands above rank 2, so nothing moves, and
    // the code at that rank is returned.
    EXPECT_EQ((list.*raise)(u'a', 2), u'c');
    EXPECT_EQ(list, ListOf(u"adcb"));
  }
}

TEST(CandidateList, InsertsOrReplacesAnAbsentCode) {
  CandidateList list = ListOf(u"abc");
  list.RaiseOrInsert(u'x', 1);
  EXPECT_EQ(list.Codes(), u"axbc");
  // u'x' takes rank 1 and its 200; u'b' moves down with 201, one more.
  EXPECT_EQ(Distances(list), (std::vector{100, 200, 201, 300}));

  list.InsertAfter(3, u'y');
  // Replacing drops u'a' but keeps its distance and the count.
  list.RaiseOrReplace(u'z', 0);
  EXPECT_EQ(list.Codes(), u"zxbcy");
  EXPECT_EQ(Distances(list), (std::vector{100, 200, 201, 300, 301}));
}

TEST(CandidateList, StaysWithinItsFifteenEntries) {
  CandidateList list = ListOf(u"abcdefghijklmno");
  // The list is full and ranks 15 and -1 lie outside it, so these three change nothing.
  list.InsertAfter(14, u'x');
  list.RaiseOrInsert(u'x', 15);
  list.RaiseOrReplace(u'x', -1);
  EXPECT_EQ(list, ListOf(u"abcdefghijklmno"));

  list.RaiseOrInsert(u'x', 14);
  // Pushes the rest down by one, and u'x' falls off the end.
  list.RaiseOrInsert(u'y', 0);
  EXPECT_EQ(list.Codes(), u"yabcdefghijklmn");
}

TEST(CandidateList, KeepsDroppedCodesBehindTheCount) {
  CandidateList list = ListOf(u"a.bcd");
  list.candNum = 3;
  // Counted are u'a', u'.' and u'b'. Moving u'.' back leaves two, with the dropped codes still
  // behind them.
  EXPECT_EQ(list.MoveToBack(u".d"), 2);
  EXPECT_EQ(list.Find(u'd'), kAbsent);
  EXPECT_EQ(list.FindIncludingDropped(u'd'), 4);
  list.Recount();
  EXPECT_EQ(list, ListOf(u"ab.cd"));
}

TEST(CandidateList, ANewResultLeavesNothingOfTheOldOne) {
  stTemplateInfoHcr slot{ListOf(u"abcdefghijkl")};
  slot.AddStroke(7);
  // The list ends at the first kNoCode, so u'y' is not taken. The slot's strokes stay.
  slot.SetCandidates({.codes = {u'x', kNoCode, u'y'}, .dists = {100, 5, 5}});
  EXPECT_EQ(static_cast<CandidateList&>(slot), ListOf(u"x"));
  EXPECT_EQ(slot.strokeNum, 1);
}

TEST(WordPath, PinnedSlotsKeepTheirAddressUpToTheLimit) {
  stWordPathHcr path{.chars = {stTemplateInfoHcr()}};
  path.PinSlots();
  const stTemplateInfoHcr* first = path.SlotAt(0);
  // Stops when InsertSlot refuses. It is given a reference into the path itself, which holds only
  // while slots don't move.
  while (path.InsertSlot(1, *first)) {
  }
  EXPECT_EQ(path.CharNum(), kMaxPathChars);
  EXPECT_EQ(path.SlotAt(0), first);
}

TEST(WorkMemory, ReleasesOneGroupAtATime) {
  stGlobalMemoryHcr memory;
  stSegGlobalInfoHcr line(memory);
  line.cutScores.resize(8);
  line.spanRecogs.resize(8);
  memory.FinalizeGMMMemory();
  // Capacity, not size, shows that the memory was given back. The line's vectors are those of
  // `memory`.
  EXPECT_EQ(memory.CutScores.capacity(), 0U);
  EXPECT_EQ(memory.SpanRecogs.size(), 8U);
  memory.Finalize();
  EXPECT_EQ(line.spanRecogs.capacity(), 0U);
}

}  // namespace
}  // namespace HWR::cjk

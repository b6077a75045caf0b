/*
 * Checks the small records that a recognition request works on: ink and statistics that need
 * Construct before use, a bounded word list, request state with shared ownership, and writers over
 * fixed buffers. Misuse shows in return values and marker results, and for the two-phase records
 * also in the last error, which Recorded() reads back. The buffer tests use tiny sizes, so that
 * each limit is reached within a few calls.
 */
#include <gmock/gmock.h>

#include "core/request_state.h"
#include "core/seg_param.h"
#include "support/ink_builder.h"
#include "support/last_error.h"

namespace HWR {
namespace {

using namespace orla::test;
using testing::ElementsAre;

TEST(TwoPhaseRecords, AnswerWithMarkersBeforeConstruct) {
  const GlobalPntData ink;
  EXPECT_EQ(ink.GetPointNum(), -1);
  EXPECT_EQ(ink.GetLineID(), 0xFFFF);
  EXPECT_EQ(ink.GetMappedData(), nullptr);
  EXPECT_TRUE(ink.Ink().empty());
  EXPECT_EQ(Recorded(), Error(8, "GlobalPntData"));

  // A setter called before Construct drops its value, so the getter gives the marker -1 and not 5.
  SegParam statistics;
  statistics.SetSumWidth(5);
  EXPECT_EQ(statistics.GetSumWidth(), -1);
  EXPECT_EQ(Recorded(), Error(8, "SegParam"));
}

TEST(SegParam, KeepsTwoFieldsOverInitAndAllOverASecondConstruct) {
  SegParam statistics;
  ASSERT_EQ(statistics.Construct(), 1);
  statistics.SetMinHeight(7);
  statistics.SetDistChar(9);
  statistics.SetAveWidth(3);
  EXPECT_EQ(statistics.Construct(), 0);
  EXPECT_EQ(Recorded(), Error(11, "SegParam::Construct"));
  EXPECT_EQ(statistics.GetAveWidth(), 3);

  statistics.Init();
  EXPECT_EQ(statistics.GetMinHeight(), 7);
  EXPECT_EQ(statistics.GetDistChar(), 9);
  EXPECT_EQ(statistics.GetAveWidth(), 0);
}

TEST(AllEngWord, CountsAWordOnlyWhenToldAndStopsAtItsLimit) {
  AllEngWord words;
  ASSERT_EQ(words.Construct(), 1);
  EXPECT_EQ(words.GetLastWord(), nullptr);

  const Point point{};
  EngWord* word = words.GetNextWord();
  word->SetStrokeNum(1);
  word->SetStrokeOrgBegIndex(0, &point);
  word->SetStrokeOrgBegIndex(1, &point);
  // The same slot is handed out until AddWord counts a word.
  EXPECT_EQ(words.GetNextWord(), word);

  // The loop adds one word more than the limit, and the last call must leave the count alone.
  for (int i = 0; i <= kMaxEngWords; ++i) words.AddWord(*word);
  EXPECT_EQ(words.GetWordNum(), kMaxEngWords);
  EXPECT_EQ(words.GetNextWord(), nullptr);
  EXPECT_EQ(words.GetLastWord()->GetStrokeOrgBegIndex(0), &point);
  EXPECT_EQ(words.GetLastWord()->GetStrokeOrgBegIndex(1), nullptr);
}

TEST(RequestState, ACopySharesWhatItsSourceOwns) {
  stGlobalParamHcr source{.PntData = std::make_shared<GlobalPntData>(), .LastChar = u'a'};
  stGlobalParamHcr copy{.LastChar = u'b'};
  copy.CopyFrom(source);
  EXPECT_EQ(copy.PntData, source.PntData);
  EXPECT_EQ(copy.LastChar, u'b');
  copy.Reset();
  // Only the source still holds the ink, so Reset gave up the copy's share without touching the
  // source.
  EXPECT_EQ(source.PntData.use_count(), 1);
}

TEST(CandidateBuffer, LeavesOutWholeCandidatesThatDoNotFit) {
  std::vector<uint16_t> units(7, u'?');
  CandidateBuffer buffer(units);
  // "ab" and its mark take 3 of the 7 units. "cde" with its mark would fill the other 4 and leave
  // none for the closing 0, and Assign stops there, although "f" would fit. "gh" then brings the
  // total to 6, and the 0 takes the last unit.
  EXPECT_EQ(buffer.Assign(std::vector<std::u16string>{u"ab", u"cde", u"f"}), 1);
  EXPECT_TRUE(buffer.Append(u"gh"));
  EXPECT_FALSE(buffer.Append(u""));
  EXPECT_THAT(units, ElementsAre('a', 'b', 0xFFFF, 'g', 'h', 0xFFFF, 0));
  EXPECT_THAT(buffer.Read(), ElementsAre(u"ab", u"gh"));

  // The list ends at the first 0, and "b" has no mark before it, so it is not read as a candidate.
  units = {'a', 0xFFFF, 'b', 0, 0, 0, 0};
  EXPECT_THAT(CandidateBuffer(units).Read(), ElementsAre(u"a"));
  EXPECT_FALSE(CandidateBuffer().Append(u"a"));
}

TEST(CharRecords, StayInsideTheirBufferAndTheirInk) {
  const StrokePointList ink = MakeInk({Dot(1, 1), Dot(2, 2)});
  stCharResultHwr record = InklessRecord();
  EXPECT_TRUE(RunIn(ink, record).empty());
  for (int run = 0; run < kMaxRuns; ++run) EXPECT_TRUE(AddRun(record, InkView(ink).subspan(2, 2)));
  EXPECT_FALSE(AddRun(record, ink));
  // The run starts at pair 2 of 5, so a count of 99 is cut to the 3 pairs that remain.
  record.RunPointNum[0] = 99;
  EXPECT_EQ(RunIn(ink, record).size(), 3);

  stCharResultHwr room[1];
  CharRecords records(room);
  EXPECT_EQ(records.Assign(std::vector(3, record)), 1);
  EXPECT_FALSE(records.Set(1, record));
  EXPECT_EQ(records.First(5).size(), 1);
}

}  // namespace
}  // namespace HWR

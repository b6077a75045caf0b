/*
 * Tests the recognition calls from binding a library and converting ink to reading the answer. The
 * driver tests build a small library with known answers, bind it, and run the test ink through
 * Lists, which stands for the caller's arrays. Range, slant and write area live in the library's
 * work buffer, so a setting made in a test stays in force for its later calls. The slant tests
 * take their templates from the ink's own features, which makes the distances predictable.
 */
#include "scr/bound_library.h"
#include "scr/classifier.h"
#include "scr/code_list.h"
#include "scr/slant_trials.h"
#include "support/last_error.h"

namespace orla::test {
namespace {

using namespace HWR;
using tools::FixedAnswerLibrary;

// The caller's lists, filled with what no recognition writes.
struct Lists {
  std::u16string codes = std::u16string(40, u'?');
  std::vector<uint16_t> dists = std::vector<uint16_t>(40, 1);

  // The empty second ink is the area ink, and without it the candidate rules do not run.
  int Recognize(BoundLibrary& library, int wanted = 10, ByteInk ink = CharacterInk()) {
    return SCRInterface::RecognizeEx2(ink, {}, wanted, codes, dists, library.buffer);
  }
  int RecognizeAmong(BoundLibrary& library, std::u16string_view assigned) {
    ByteInk ink = CharacterInk();
    return SCRInterface::RecognizeChineseEx(ink, {}, assigned, 10, codes, dists, library.buffer);
  }
};

TEST(Interface, BindsALibrary) {
  const Image image = tools::WriteRecogLibrary(FixedAnswerLibrary({{u'a', 1}}));
  scr::WorkBuffer buffer;
  // The calls below differ from a good one in a single argument, so the result shows which check
  // refused it. The buffer needs 10840 bytes: one less gives 51.
  const auto init = [&](int size, Bytes section, uint16_t side) {
    return SCRInterface::RecognizeInitEx(buffer, size, section, 0, 0, side, side);
  };
  EXPECT_EQ(init(10840, image, 0), 9);
  EXPECT_EQ(init(10840, Bytes(image).subspan(2), 100), 52);
  EXPECT_EQ(init(10840, Bytes(image).first(image.size() - 4), 100), 53);
  EXPECT_EQ(init(10839, image, 100), 51);
  EXPECT_EQ(Recorded(), Error(18, "SCRInterface::RecognizeInitEx"));

  KQW_RECOG_LIB_INFO library;
  // The library record must be filled by OpenLibrary first. Before that, the same call returns 9.
  EXPECT_EQ(SCRInterface::RecognizeInitEx(buffer, 10840, library, 0, 0, 16384, 16384), 9);
  ASSERT_EQ(SCRInterface::OpenLibrary(image, library), 0);
  ASSERT_EQ(SCRInterface::RecognizeInitEx(buffer, 10840, library, 0, 0, 16384, 16384), 0);
  EXPECT_EQ(buffer.writeArea, (scr::WriteArea{0, 0, 254, 254}));
  EXPECT_EQ(std::tuple(buffer.sizeThreshDot, buffer.sizeThreshTiny, buffer.sizeThreshSmall,
                       buffer.sizeThreshLarge),
            std::tuple(9, 5, 18, 45));
  EXPECT_EQ(buffer.fullScreen, 0);
}

TEST(Interface, KeepsItsSettings) {
  scr::WorkBuffer buffer;
  ASSERT_EQ(SCRInterface::SetWriteArea(0, 0, 200, 100, &buffer), 0);
  EXPECT_EQ(buffer.writeArea, (scr::WriteArea{0, 0, 200, 100}));
  EXPECT_EQ(buffer.fullScreen, 0);
  // The longer side shrinks to 254 and the other in proportion: 500 * 254 / 1000 = 127. The 200 by
  // 100 area above already fits and stays as it is.
  ASSERT_EQ(SCRInterface::SetWriteArea(0, 0, 1000, 500, &buffer), 0);
  EXPECT_EQ(buffer.writeArea, (scr::WriteArea{0, 0, 254, 127}));
  EXPECT_EQ(buffer.fullScreen, 1);

  EXPECT_EQ(SCRInterface::SetSlantAngle(51, 50, &buffer), 9);
  // Although 5 is a valid slant, the bad confidence must keep it from being stored, so the angle
  // is still 0.
  EXPECT_EQ(SCRInterface::SetSlantAngle(5, 101, &buffer), 9);
  EXPECT_EQ(buffer.slantAngle, 0);
  EXPECT_EQ(SCRInterface::SetRange(1, nullptr), 9);
  EXPECT_EQ(Recorded(), Error(14, "SCRInterface::SetRange"));
}

TEST(Interface, ConvertsInkToBytes) {
  ByteInk bytes;
  // The ink moves to the origin, and since its longer side is exactly 254 it is not scaled.
  SCRInterface::NormalizeData(MakeInk({{{1000, 50}, {1254, 60}}}), bytes);
  EXPECT_EQ(bytes, (ByteInk{{0, 0}, {254, 10}, kByteStrokeEnd, kByteInkEnd}));
  // The height of 32767 is half the width of 65534, so it becomes 127. Ink without marks comes out
  // without marks.
  const StrokePointList unclosed = {{0, 100}, {65534, 32867}};
  SCRInterface::NormalizeData(unclosed, bytes);
  EXPECT_EQ(bytes, (ByteInk{{0, 0}, {254, 127}}));

  // Points beyond the write area must not turn into marks.
  scr::WorkBuffer buffer;
  const StrokePointList ink = MakeInk({{{1280, 100}, {2571, 0}, {65534, 65534}}});
  EXPECT_EQ(SCRInterface::NormalizeDataEx2(ink, bytes, buffer), 58);
  SCRInterface::SetWriteArea(0, 0, 2560, 2560, &buffer);
  ASSERT_EQ(SCRInterface::NormalizeDataEx2(ink, bytes, buffer), 0);
  // With 2560 mapped to 254, 100 gives 9.92 and is cut to 9. 2571 would give 255, so it is held at
  // 254, as is 65534.
  EXPECT_EQ(bytes, (ByteInk{{127, 9}, {254, 0}, {254, 254}, kByteStrokeEnd, kByteInkEnd}));
}

TEST(Drivers, ListCodesWithoutLaterControlCodes) {
  for (const uint32_t kind : {1, 8, 7, 10, 13}) {
    BoundLibrary library(
        FixedAnswerLibrary({{u' ', 10}, {u'\r', 20}, {u'\t', 30}, {u'a', 40}}, kind));
    Lists lists;
    lists.codes[7] = u' ';  // behind the end mark
    ASSERT_EQ(lists.Recognize(library), 0);
    // The leading space stays, '\r' and '\t' go, and 'a' moves up. The space planted at index 7
    // must survive, since nothing behind the end mark may be touched.
    EXPECT_EQ(lists.codes.substr(0, 9), u" a\xFFFF\xFFFF\xFFFF?? ?");
    EXPECT_EQ(lists.dists[1], 20);
  }
}

TEST(Drivers, ListAtMostThirty) {
  std::vector<std::pair<char16_t, int>> answers;
  // The codes run from 'A' to 'c' and so do not include '?'. The first '?' found is therefore the
  // first place not written, which also shows that a full list of thirty gets no end mark.
  for (int i = 0; i < 35; ++i) answers.emplace_back(u'A' + i, i);
  BoundLibrary library(FixedAnswerLibrary(answers));
  Lists lists;
  ASSERT_EQ(lists.Recognize(library, 40), 0);
  EXPECT_EQ(lists.codes.find(u'?'), 30U);
}

TEST(Drivers, ReportFailures) {
  BoundLibrary library(FixedAnswerLibrary({{u'a', 50000}, {u'b', 1}, {u'c', 2}, {u'd', 3}}));
  Lists lists;
  EXPECT_EQ(lists.Recognize(library, 0), 9);
  EXPECT_EQ(lists.Recognize(library, 10, {kByteInkEnd}), 54);
  // 'a' answers at 50000, too far to be listed, so limiting the answer to it leaves nothing. The
  // list must still begin with an end mark.
  EXPECT_EQ(lists.RecognizeAmong(library, u"a"), 56);
  EXPECT_EQ(lists.codes[0], scr::kNoCode);

  // SetSlantAngle accepts 46, as its limit is 50, but recognition at that angle fails with 55.
  ASSERT_EQ(SCRInterface::SetSlantAngle(46, 100, &library.buffer), 0);
  EXPECT_EQ(lists.Recognize(library), 55);
  EXPECT_EQ(Recorded(), Error(1, "SCRInterface::RecognizeEx2"));

  BoundLibrary driverless(FixedAnswerLibrary({{u'a', 1}}, 5));
  EXPECT_EQ(lists.Recognize(driverless), 59);
}

TEST(Drivers, NameATemplateOnlyInKoreanLibraries) {
  for (const uint32_t kind : {scr::kKindKorean, scr::kKindSimplified}) {
    BoundLibrary library({.kind = kind, .classes = {{u'가', {{5}, {2}}}}});
    Lists lists;
    ByteInk ink = CharacterInk();
    int distance = 0;
    EXPECT_EQ(SCRInterface::GetTemplateID(ink, {}, 10, lists.codes, lists.dists, library.buffer,
                                          u'가', distance),
              kind == scr::kKindKorean ? 1 : -1);
  }
}

TEST(Drivers, GiveRearrangedCodesTheirDistances) {
  const struct {
    std::u16string before, after;
    std::vector<uint16_t> dists;
  } cases[] = {
      {u"abc", u"cab", {60, 20, 40}},
      {u"abc", u".ab", {10, 20, 40}},
      {u"abc", u".:;", {10, 10, 10}},
      {u"ab\xFFFF", u"b\xFFFF\xFFFF", {40, 20, 60}},
  };
  for (const auto& c : cases) {
    // Known codes take their distances along, so "cab" gets 60, 20, 40. A new code gets half of
    // the first distance, 20 / 2 = 10, even when several are new.
    std::vector<uint16_t> dists = {20, 40, 60};
    scr::RepairDistances(c.before, c.after, dists);
    EXPECT_EQ(dists, c.dists);
  }
}

TEST(SlantTrials, SpreadAsTheConfidenceFalls) {
  const struct {
    int slant, confidence;
    std::array<int16_t, 5> angles;
  } cases[] = {
      {7, 100, {0, 0, 7, 0, 0}},     {40, 60, {0, 30, 40, 45, 0}},
      {41, 50, {0, 31, 41, 0, 0}},   {0, 0, {-20, -10, 0, 10, 20}},
      {30, 49, {10, 20, 30, 40, 0}}, {-40, 0, {0, -45, -40, -30, -20}},
      {50, 0, {30, 40, 50, 0, 0}},
  };
  // The middle slot holds the slant itself, its neighbours lie 10 degrees away and the outer slots
  // 20. The neighbours are tried at confidences 60 and 50, the outer angles at 49 and below. A
  // neighbour at exactly 50 is pulled back to 45, while one at 51 leaves its slot at 0.
  for (const auto& c : cases) EXPECT_EQ(scr::FillSlantTrialAngles(c.slant, c.confidence), c.angles);
}

// 'a' is exactly the test ink turned by 20 degrees, and 'b' by -10. 'c' and 'd' are equally near
// the upright ink.
tools::RecogLibrary SlantedLibrary(uint32_t kind) {
  tools::RecogLibrary source{.kind = kind,
                             .featureDim = 32,
                             .classes = {{u'?', {{}}}},
                             .transform = RandomTransform(32, 3000)};
  // The probe has one placeholder class but the same transform as the final library, so the
  // vectors it yields can serve there as templates.
  BoundLibrary probe(source);
  const auto vectorAt = [&](int16_t slant, int offset) {
    ByteInk ink = CharacterInk();
    SCRRecog::RecognizeOneCharacter(probe.buffer, ink, slant);
    // Copied out, because the next run on the probe writes its features to the same buffer.
    tools::FeatureVector vector(probe.buffer.FeatureVector().begin(),
                                probe.buffer.FeatureVector().end());
    vector[0] += offset;
    return vector;
  };
  source.classes = {{u'a', {vectorAt(20, 0)}},
                    {u'b', {vectorAt(-10, 0)}},
                    {u'c', {vectorAt(0, 2)}},
                    {u'd', {vectorAt(0, -2)}}};
  return source;
}

TEST(SlantTrials, AreMergedOrTheFirstClearOneIsKept) {
  BoundLibrary library(SlantedLibrary(scr::kKindSimplified));
  Lists lists;
  lists.Recognize(library);
  EXPECT_EQ(lists.codes.substr(0, 2), u"cd");

  // Confidence 40 tries -20, -10, 0, 10 and 20 degrees. 'a' matches at 20 and 'b' at -10, both at
  // distance 0, and the merged list adds 'c' and 'd' at 4 from the upright run.
  SCRInterface::SetSlantAngle(0, 40, &library.buffer);
  lists.Recognize(library);
  EXPECT_EQ(lists.codes.substr(0, 5), u"abcd\xFFFF");  // the later run wins the tie
  EXPECT_EQ(std::vector(&lists.dists[0], &lists.dists[4]), (std::vector<uint16_t>{0, 0, 4, 4}));

  // Confidence 60 leaves out 20 degrees, so 'a' has no exact match. The second distance is above
  // 4, which shows that the upright run's 'c' and 'd' were not merged in.
  SCRInterface::SetSlantAngle(0, 60, &library.buffer);
  lists.RecognizeAmong(library, u"");
  EXPECT_EQ(lists.codes[0], u'b');
  EXPECT_EQ(lists.dists[0], 0);
  EXPECT_GT(lists.dists[1], 4);

  BoundLibrary plain(SlantedLibrary(scr::kKindPlain));
  SCRInterface::SetSlantAngle(0, 40, &plain.buffer);
  lists.Recognize(plain);
  // With the same setting, the plain library still puts the upright answer first.
  EXPECT_EQ(lists.codes[0], u'c');
}

TEST(SlantTrials, LeaveTheCountOfTheRunThatIsKept) {
  tools::RecogLibrary source = SlantedLibrary(scr::kKindSimplified);
  for (const char16_t code : {u'e', u'f', u'g', u'h'}) source.classes.push_back({code, {{}}});
  // Upright, 'c' and 'd' are just near enough to be listed. Turned, they are not.
  source.featureDim += 3;
  for (const int i : {2, 3}) {
    auto& vector = source.classes[i].templates[0];
    // These values add 127² + 127² + 125² = 47883 to the squared distance from a vector with zeros
    // there.
    vector.insert(vector.end(), {127, 127, 125});
  }
  BoundLibrary library(source);
  ByteInk ink = CharacterInk();
  SCRRecog::RecognizeOneCharacter(library.buffer, ink, 30, u"cd");
  // Makes sure that the run at 30 degrees lists nothing, so the "cd" found below must come from
  // another run.
  ASSERT_EQ(library.Codes(), u"");

  SCRInterface::SetSlantAngle(30, 100, &library.buffer);
  Lists lists;
  ASSERT_EQ(lists.RecognizeAmong(library, u"cd"), 0);
  EXPECT_EQ(lists.codes.substr(0, 3), u"cd\xFFFF");
  // The buffer must hold the count of the run that was kept, not the 0 of the empty one.
  EXPECT_EQ(library.Codes(), u"cd");
}

TEST(Memory, IsCopiedFrontToBack) {
  char text[] = "abcdef";
  // Source and target overlap. Copying from the front reads 'b', 'c' and 'd' before they are
  // overwritten and gives "bcddef".
  SCRMemory::__memcpy__(text, text + 1, 3);
  SCRMemory::__memset__(text + 4, '-', 1);
  EXPECT_STREQ(text, "bcdd-f");
}

}  // namespace
}  // namespace orla::test

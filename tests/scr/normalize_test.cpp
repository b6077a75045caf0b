/*
 * Checks how marked byte ink becomes a stroke record with coordinates from 0 to 64, and how such
 * data is appended to dump files. The tests build small inks by hand, pass them through Normalized
 * and compare the record with values worked out beforehand. The dump test moves the whole process
 * to another current folder and goes back at its end.
 */
#include "scr/normalize.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scr/debug_dump.h"
#include "support/last_error.h"

namespace orla::test {
namespace {

using namespace HWR;
using SCRPreproc::NormalizeOnlineCharacter;

constexpr BytePoint kUp = kByteStrokeEnd;
constexpr BytePoint kEnd = kByteInkEnd;

// Takes the ink by value because the call thins long ink in place. A work size of 391 passes,
// while 390 is refused with -40.
KQW_ONLINE_CHAR_DATA Normalized(ByteInk ink, int slant = 0) {
  KQW_ONLINE_CHAR_DATA record;
  EXPECT_EQ(NormalizeOnlineCharacter(ink, slant, record, 391), 100);
  return record;
}

// The count includes the end mark, so 1024 pairs hold 1023 points. Neighbouring points differ, so
// none is dropped as a repeat.
ByteInk LongStroke(int pairs) {
  ByteInk ink;
  for (int i = 0; i < pairs - 1; ++i)
    ink.push_back({static_cast<uint8_t>(i % 250), static_cast<uint8_t>(i / 250)});
  ink.push_back(kEnd);
  return ink;
}

TEST(Normalize, DropsRepeatedPointsAndEmptyStrokes) {
  // The empty strokes and the second (5, 5) go, and (1, 1) lies behind the end. (9, 9) stays twice
  // because a new stroke begins between. So 5 maps to 0 and 9 to 64.
  const auto record = Normalized({kUp, {5, 5}, {5, 5}, {9, 9}, kUp, kUp, {9, 9}, kEnd, {1, 1}});
  EXPECT_EQ(record.strokeNum, 2);
  EXPECT_EQ(record.pointNum, 3);
  EXPECT_EQ(record.strokeStart[1], 2);
  EXPECT_EQ(record.PointAt(0), (BytePoint{0, 0}));
  EXPECT_EQ(record.PointAt(2), (BytePoint{64, 64}));
}

TEST(Normalize, LimitsStrokesAndPoints) {
  ByteInk dots;
  for (uint8_t i = 0; i < 130; ++i) dots.insert(dots.end(), {{i, i}, kUp});
  EXPECT_EQ(Normalized(dots).strokeNum, 128);
  EXPECT_EQ(Normalized(LongStroke(1024)).pointNum, 1023);
  EXPECT_EQ(Normalized(LongStroke(3000), 10).pointNum, 1024);

  ByteInk ink = LongStroke(2000);
  // Thinning keeps the 1000 points at even indices from 0 to 1998. This mark has an odd index and
  // must survive, so the ink shrinks to 1002 pairs and ends at index 1001.
  ink[101] = kUp;
  KQW_ONLINE_CHAR_DATA record;
  ASSERT_EQ(NormalizeOnlineCharacter(ink, 0, record, 391), 100);
  EXPECT_EQ(record.pointNum, 1000);
  EXPECT_EQ(record.strokeNum, 2);
  EXPECT_EQ(ink[1], (BytePoint{2, 0}));
  EXPECT_EQ(ink[1001], kEnd);
}

// The quotients below are cut, not rounded: 16.36 gives 16 and 38.56 gives 38.
TEST(Normalize, GivesRoomToDensePartsAndKeepsThinCharactersThin) {
  // Dots leave the profile flat: 6 * 46 a bin, less 6 * (18 + 10 + 6 + 2) at each margin. So bin 16
  // goes to (17 * 276 - 216) * 64 / (65 * 276 - 432).
  EXPECT_EQ(Normalized({{0, 0}, kUp, {16, 16}, kUp, {64, 64}, kEnd}).pointX[1], 16);
  // An upright line at x = 8 weighs 325 there, spread by the wide kernel (sum 47): bin 16 goes to
  // (4476 + 331 * 47 - 276) * 64 / (17508 + 331 * 47 - 276).
  EXPECT_EQ(
      Normalized({{0, 0}, kUp, {16, 16}, kUp, {8, 0}, {8, 64}, kUp, {64, 64}, kEnd}).pointX[1], 38);

  EXPECT_LT(Normalized({{0, 0}, kUp, {2, 99}, kEnd}).pointX[1], 2);
  EXPECT_EQ(Normalized({{0, 0}, kUp, {24, 99}, kEnd}).pointX[1], 64);
}

TEST(Normalize, TurnsClockwiseByTheSlant) {
  // Turned by 45 degrees the diagonal stands upright, so x shrinks to 0. Turned by -45 it lies
  // flat.
  const ByteInk falling = {{20, 20}, {120, 120}, kEnd};
  EXPECT_EQ(Normalized(falling, 45).PointAt(1), (BytePoint{0, 64}));
  EXPECT_EQ(Normalized(falling, -45).PointAt(1), (BytePoint{64, 0}));
}

TEST(Normalize, RefusesWhatItCannotUse) {
  struct {
    ByteInk ink;
    int slant, workSize, result;
  } cases[] = {
      {{}, 0, 391, -20},
      {{kUp, kEnd}, 0, 391, -20},
      {{{1, 1}, kUp, {2, 2}}, 0, 391, -20},
      {{{1, 1}, kEnd}, 51, 391, -20},
      {{{1, 1}, kEnd}, -50, 390, -40},
  };
  for (auto& c : cases) {
    KQW_ONLINE_CHAR_DATA record;
    EXPECT_EQ(NormalizeOnlineCharacter(c.ink, c.slant, record, c.workSize), c.result);
    EXPECT_EQ(Recorded(), Error(1, "SCRPreproc::NormalizeOnlineCharacter"));
  }
}

TEST(DebugDump, AppendsOneRecordForEachCall) {
  namespace fs = std::filesystem;
  std::string folder = testing::TempDir() + "dumpXXXXXX";
  const fs::path home = fs::current_path();
  // The dumps have fixed names in the current folder. mkdtemp fills in the X's in place, so the
  // string later names the folder to remove.
  fs::current_path(mkdtemp(folder.data()));

  const ByteInk ink = {{0, 0}, {64, 64}, kUp, kEnd};
  std::vector<uint16_t> expected;
  for (int call = 0; call < 2; ++call) {
    SCRRecogCommon::SaveCharToPLT(ink);
    SCRRecogCommon::SaveCharXYToPLT(Normalized(ink));
    // The first value is the record's size in bytes: 2 + 256 + 10 values of 2 bytes make 536.
    expected.insert(expected.end(), {536, 10});
    expected.insert(expected.end(), 256, 0);
    expected.insert(expected.end(), {10, 0, 0, 0, 64, 64, 0xFFFF, 0, 0xFFFF, 0xFFFF});
  }
  for (const char* name : {"img2plt.plt", "point2plt.plt"}) {
    std::vector<uint16_t> values(fs::file_size(name) / 2);
    std::ifstream(name, std::ios::binary)
        .read(reinterpret_cast<char*>(values.data()), 2 * std::ssize(values));
    EXPECT_EQ(values, expected) << name;
  }
  fs::current_path(home);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace orla::test

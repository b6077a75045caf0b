/*
 * Checks how option text becomes search settings, through GlobalOptions and through ConfigParser
 * on its own. Parse starts from fresh Options without caller defaults, so its cases show the
 * built-in values overlaid with the text. The parser case binds local variables by name, fills
 * them from a file and dumps them back.
 */
#include "eur/decoder/db/decoder_options.h"

#include <gtest/gtest.h>

#include <fstream>

#include "eur/decoder/db/config_parser.h"

namespace HWR {
namespace {

Options Parse(std::string_view text) {
  Options options;
  EXPECT_EQ(GlobalOptions::SetGlobalOptions(options, nullptr, text), 0);
  return options;
}

TEST(DecoderOptions, ReadsLinesAsWritten) {
  // Each repeat of this name takes an entry of its own, whereas MAX_MODEL is replaced in place.
  // After 255 of them MAX_MODEL=1 gets the last of 256 entries and MAX_MODEL=2 overwrites it, but
  // A=1 leaves no room for MAX_MODEL.
  const std::string longKey(33, 'K');
  std::string fullTable;
  for (int i = 0; i < 255; ++i) fullTable += longKey + "=1;";
  // A value keeps 256 characters: of 255 zeros and 78 the 8 is lost.
  const std::pair<std::string, int> cases[] = {
      {" MAX_MODEL = +12x # note\r\n", 12},
      {"N_TOKENS=1;MAX_MODEL=5;MAX_MODEL=-6", -6},
      {"max_model=5\n=5\nMAX_MODEL=\n#MAX_MODEL=5\nMAX_MODEL 5\nMAX_MODEL#=5", 3000},
      {"MAX_MODEL=many", 0},
      {"MAX_MODEL=99999999999999999999", INT32_MAX},
      {"MAX_MODEL=" + std::string(255, '0') + "78", 7},
      {fullTable + "MAX_MODEL=1;MAX_MODEL=2", 2},
      {fullTable + "A=1;MAX_MODEL=1", 3000},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(Parse(text).maxModel, value) << text;

  const std::pair<std::string, float> floats[] = {
      {"150", 150}, {"0.002", 0.002F}, {"-1e10", -1e10F}, {".5E-1f", 0.05F}, {"2e", 2}, {"x", 0}};
  for (const auto& [text, value] : floats) {
    EXPECT_EQ(Parse("MAIN_BEAMWIDTH=" + text).negatedMainBeam, -value) << text;
  }
}

TEST(DecoderOptions, ResetsUnlessThereIsNoText) {
  Options options{.maxModel = 1, .nTokens = 2};
  // Absent text changes nothing, while empty text resets to the given defaults, or to the built-in
  // ones on null.
  EXPECT_EQ(GlobalOptions::SetGlobalOptions(options, nullptr, std::nullopt), 1);
  EXPECT_EQ(options.maxModel, 1);
  const Options defaults{.maxModel = 9};
  GlobalOptions::SetGlobalOptions(options, &defaults, "");
  EXPECT_EQ(options.maxModel, 9);
  GlobalOptions::SetGlobalOptions(options, nullptr, "");
  EXPECT_EQ(options.maxModel, 3000);
}

TEST(DecoderOptions, TellsValuesThatNoSearchCanUse) {
  // A zero LM_SCALE is usable, so NaN must be read as NaN, not as 0, to be refused below.
  EXPECT_TRUE(Parse("N_TOKENS=256;LM_SCALE=0").AreUsable());
  for (const char* text : {"N_TOKENS=0", "N_TOKENS=257", "AM_SCALE=0", "MAIN_BEAMWIDTH=-1",
                           "WE_BEAMWIDTH=0", "TP_RATE=1e39", "LM_SCALE=NaN", "PBP_MARGIN=-inf"}) {
    EXPECT_FALSE(Parse(text).AreUsable()) << text;
  }
}

TEST(ConfigParser, ReadsEveryKindFromAFileAndDumpsIt) {
  int8_t tiny = 0;
  double ratio = 0;
  bool flag = false;
  std::array<char, 4> text{};
  std::array<char, 16> directory{};
  ConfigParser parser;
  parser.Register("tiny", &tiny, "t");
  parser.Register("ratio", &ratio, "r");
  parser.Register("flag", &flag, "f");
  parser.Register("text", decoder::TextVariable{text}, "x");
  parser.Register("dir", decoder::TextVariable{directory, true}, "d");

  const std::string path = testing::TempDir() + "orla_config_parser.cfg";
  // The temporary stream closes the file at the end of this statement, before the parser opens it.
  // A semicolon does not end a value in a file, and text holds three characters and a terminator.
  std::ofstream(path) << "tiny=-7\nratio=0.1\r\nflag=true\ntext=a;bcd\ndir=a\\b";
  EXPECT_EQ(parser.OpenParseConfigFile(path.c_str()), 0);
  std::remove(path.c_str());
  EXPECT_EQ(parser.OpenParseConfigFile(path.c_str()), -1);
  EXPECT_EQ(ratio, double{0.1F});

  testing::internal::CaptureStderr();
  parser.DumpConfig(nullptr, false);
  parser.DumpConfig(nullptr, true);
  EXPECT_TRUE(testing::internal::GetCapturedStderr().starts_with(
      "dir   = a/b/\nflag  = T\nratio = 0.1\ntext  = a;b\ntiny  = -7\n"
      "dir   = a/b/                 #d\n"));
}

}  // namespace
}  // namespace HWR

/*
 * Turns text into synthetic pen strokes, feeds them to a recognizer bound to a sample database,
 * and collects the code, candidates and stroke ranges. The constructor has to bind the database
 * before any stroke is added. Read then clears old strokes, adds the new ones, recognizes, and
 * checks the ranges it gets from Result. Failures are reported through EXPECT macros, so a test
 * goes on after one.
 */
#include "end_to_end/reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ink/utf8.h"
#include "support/sample_glyphs.h"

namespace orla::test {
namespace {

// Chinese, Japanese and Korean match by prefix, so a tag with a region suffix works too. Arabic
// must be exactly "ar", and any other name gets the alphabet style.
tools::WritingStyle StyleOf(std::string_view language) {
  if (language.starts_with("zh") || language.starts_with("ja")) return tools::CjkStyle();
  if (language.starts_with("ko")) return tools::KoreanStyle();
  return language == "ar" ? tools::RightToLeftStyle() : tools::AlphabetStyle();
}

}  // namespace

std::string SamplePath(std::string_view name) {
  return ORLA_SAMPLE_DIR "/" + std::string(name) + ".db";
}

// A negative id leaves the bytes as they are. Otherwise the id goes in low byte first: 0x0102 is
// stored as 02 01. A file that cannot be opened gives an empty string, on which at() throws once
// an id is given.
std::string SampleImage(std::string_view name, int langId) {
  std::stringstream bytes;
  bytes << std::ifstream(SamplePath(name), std::ios::binary).rdbuf();
  std::string image = bytes.str();
  if (langId >= 0) {
    const auto id = static_cast<size_t>(image.at(0));  // The first field is its offset.
    image.at(id) = static_cast<char>(langId & 0xFF);
    image.at(id + 1) = static_cast<char>(langId >> 8);
  }
  return image;
}

Reader::Reader(const char* language, const char* database, const char* secondary)
    : style(StyleOf(language)) {
  recognizer.Initialize();
  // Read collects the result right after Recognize returns, so recognition has to finish inside
  // that call.
  recognizer.SetAsyncMode(false);
  const std::string main = SamplePath(database != nullptr ? database : language);
  EXPECT_EQ(
      recognizer.SetLanguage(
          main.c_str(), secondary != nullptr ? SamplePath(secondary).c_str() : nullptr, language),
      0);
}

tools::SynthesizedInk Reader::Write(std::u16string_view text) {
  return Synthesize(text, SampleGlyphs(), style, random);
}

int Reader::AddStroke(const tools::PenStroke& stroke) {
  std::vector<int> xs;
  std::vector<int> ys;
  for (const auto [x, y] : stroke) {
    xs.push_back(x);
    ys.push_back(y);
  }
  return recognizer.AddStroke(xs.data(), ys.data(), static_cast<int>(xs.size()));
}

void Reader::Add(std::span<const tools::PenStroke> strokes) {
  for (const tools::PenStroke& stroke : strokes) EXPECT_EQ(AddStroke(stroke), 0);
}

Reading Reader::Read(const tools::LabelledInk& ink) {
  recognizer.RemoveAllStrokes();
  Add(ink.strokes);
  const int code = recognizer.Recognize();
  Reading reading = Result();
  reading.code = code;

  if (reading.ranges.empty()) return reading;  // nothing was recognized
  SCOPED_TRACE(tools::EncodeUtf8(ink.label) + " read as " + reading.Text());
  EXPECT_EQ(reading.ranges.size(), reading.best.size());
  // A mismatch of the two sizes does not end the function, so the loop stops at the shorter one.
  for (size_t i = 0; i < std::min(reading.ranges.size(), reading.best.size()); ++i) {
    const auto [first, last] = reading.ranges[i];
    // Spaces and line breaks have no ink of their own, so their ranges are not checked.
    if (reading.best[i] == u' ' || reading.best[i] == u'\n') continue;
    EXPECT_TRUE(0 <= first && first <= last && last < std::ssize(ink.strokes))
        << "unit " << i << " has the strokes " << first << " to " << last;
  }
  return reading;
}

Reading Reader::Result() {
  Reading reading;
  for (int i = 0; i < recognizer.GetResultCount(); ++i) {
    const unsigned short* units = recognizer.GetResultString(i);
    const std::u16string text(units, units + recognizer.GetResultLength(i));
    if (i == 0) reading.best = text;
    reading.candidates.push_back(tools::EncodeUtf8(text));
  }
  int* first = nullptr;
  int* last = nullptr;
  int count = 0;
  recognizer.GetCharResultInfo(nullptr, &first, nullptr, &last, nullptr, &count);
  for (int i = 0; i < count; ++i) reading.ranges.push_back({first[i], last[i]});
  return reading;
}

void Reader::SetUserWord(std::u16string_view word) {
  std::vector<unsigned short> list(word.begin(), word.end());
  // The list ends with 0xFFFF, and the size passed on counts that unit.
  list.push_back(0xFFFF);
  EXPECT_EQ(recognizer.SetUserDictionary(list.data(), list.size()), 0);
}

}  // namespace orla::test

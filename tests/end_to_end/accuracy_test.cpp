// On ink that the sample databases were not built from. The figures go to the test's output.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <numeric>

#include "end_to_end/reader.h"
#include "ink/utf8.h"

namespace orla::test {
namespace {

using tools::EncodeUtf8;

std::vector<std::u16string> WordList(const std::string& language) {
  return tools::ReadWordList(ORLA_GLYPH_DIR "/" + language + "_words.txt");
}

// The characters of a language's own script that its sample database knows.
std::u16string ScriptOf(std::string_view language) {
  std::u16string codes;
  // Korean characters come from the word list and not from glyph files. Words are joined as they
  // are, so a syllable that several words share appears several times and is drawn or tested more
  // often.
  if (language == "ko_KR") {
    for (const std::u16string& word : WordList("korean")) codes += word;
    return codes;
  }
  tools::GlyphSet glyphs;
  const auto add = [&](const std::string& name) {
    glyphs.AddFile(ORLA_GLYPH_DIR "/" + name + ".ink");
  };
  add("hanzi");
  add(language == "zh_CN"   ? "hanzi_simplified"
      : language == "zh_TW" ? "hanzi_traditional"
                            : "kanji");
  if (language == "ja_JP") add("hiragana");
  return glyphs.Characters();
}

// Draws the length and then each character independently, so characters may repeat and neighbours
// need not form words. The draws advance the reader's own random state, so adding one changes the
// texts that follow.
std::u16string RandomText(std::u16string_view codes, int shortest, int longest, Reader& reader) {
  std::u16string text(reader.random.Between(shortest, longest), 0);
  for (char16_t& code : text) code = reader.random.Pick(codes);
  return text;
}

// Counts the fewest insertions, deletions and replacements that turn `a` into `b`, keeping a
// single row of the table. After each character of `a`, row[i] is the distance from the part of
// `a` read so far to the first i characters of `b`. For "ab" and "b" the row goes from {0, 1} over
// {1, 1} to {2, 1}, and the answer is 1.
size_t EditDistance(std::u16string_view a, std::u16string_view b) {
  std::vector<size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (const char16_t code : a) {
    size_t diagonal = row[0]++;
    for (size_t i = 1; i < row.size(); ++i) {
      const size_t replaced = diagonal + (code == b[i - 1] ? 0 : 1);
      // row[i] still holds the value for the previous character of `a`, and row[i - 1] already the
      // one for this character. The exchange saves the old row[i] as the next diagonal before it
      // is overwritten.
      diagonal = std::exchange(row[i], std::min({replaced, row[i] + 1, row[i - 1] + 1}));
    }
  }
  return row.back();
}

// Adds up items and errors over many readings and keeps the text of each misreading, so that a
// failed expectation can list them all.
class Tally {
 public:
  void Count(size_t items, size_t errors, std::u16string_view written, const Reading& reading) {
    items_ += items;
    errors_ += errors;
    if (errors > 0) mistakes_ += "  " + EncodeUtf8(written) + " -> " + reading.Text() + "\n";
  }
  void CountWhole(std::u16string_view written, const Reading& reading) {
    Count(1, reading.best == written ? 0 : 1, written, reading);
  }

  // Errors can outnumber items, since extra characters count too: 2 characters read as 5 wrong
  // ones give -150%. With nothing counted the result is not a number, and the expectation fails.
  // The figure is printed first, so it also shows in a passing run.
  void ExpectPercent(const std::string& what, double floor) const {
    const double percent = 100 - 100.0 * static_cast<double>(errors_) / static_cast<double>(items_);
    std::cout << what << ": " << percent << "% of " << items_ << '\n';
    EXPECT_GE(percent, floor) << what << '\n' << mistakes_;
  }

 private:
  size_t items_ = 0;
  size_t errors_ = 0;
  std::string mistakes_;
};

// Scores by character, not by line, so a long text weighs more than a short one. The caller sets
// the reader's mode and writing style beforehand.
void ExpectLinesRead(Reader& reader, const std::string& language, const std::string& what) {
  const std::u16string script = ScriptOf(language);
  Tally characters;
  for (int i = 0; i < 60; ++i) {
    const std::u16string text = RandomText(script, 2, 12, reader);
    const Reading reading = reader.Read(text);
    characters.Count(text.size(), EditDistance(text, reading.best), text, reading);
  }
  characters.ExpectPercent(what, 90);
}

class CjkAccuracy : public testing::TestWithParam<std::string> {};

TEST_P(CjkAccuracy, OneCharacter) {
  Reader reader(GetParam().c_str());
  reader.recognizer.SetRecogMode("char");
  Tally first;
  Tally withinTen;
  // Each character is written once, and the same reading feeds both tallies, so the two figures
  // describe the same ink.
  for (const char16_t code : ScriptOf(GetParam())) {
    const std::u16string text(1, code);
    const Reading reading = reader.Read(text);
    first.CountWhole(text, reading);
    // Candidates are UTF-8 strings while `best` is UTF-16, so the character is encoded before the
    // search.
    withinTen.Count(1, std::ranges::count(reading.candidates, EncodeUtf8(text)) > 0 ? 0 : 1, text,
                    reading);
  }
  first.ExpectPercent(GetParam() + " characters, first", 95);
  withinTen.ExpectPercent(GetParam() + " characters, within ten", 99);
}

TEST_P(CjkAccuracy, Lines) {
  Reader reader(GetParam().c_str());
  ExpectLinesRead(reader, GetParam(), GetParam() + " lines");
}

// The language code doubles as the test's name suffix, so a new one may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, CjkAccuracy,
                         testing::Values("zh_CN", "zh_TW", "ja_JP", "ko_KR"),
                         [](const auto& test) { return test.param; });

TEST(OverlaidAccuracy, Lines) {
  for (const std::string language : {"zh_CN", "zh_TW"}) {
    Reader reader(language.c_str());
    // The mode and the style belong together: the style writes the characters over each other, and
    // the mode tells the recognizer to expect that. A refused mode ends the whole test, including
    // the languages still to come.
    ASSERT_TRUE(reader.recognizer.SetRecogMode("overlaid"));
    reader.style = tools::OverlaidStyle();
    ExpectLinesRead(reader, language, language + " overlaid");
  }
}

// The parameter names the sample database, while the language stays en_US, so both models face the
// same floors.
class EnglishAccuracy : public testing::TestWithParam<std::string> {};

TEST_P(EnglishAccuracy, Words) {
  Reader reader("en_US", GetParam().c_str());
  const auto words = WordList("english");
  Tally listed;
  for (int i = 0; i < 150; ++i) {
    const std::u16string& word = reader.random.Pick(words);
    listed.CountWhole(word, reader.Read(word));
  }
  listed.ExpectPercent(GetParam() + " listed words", 90);

  Tally unlisted;
  for (const std::u16string word :
       {u"anchor", u"basket", u"candle", u"dragon",  u"engine", u"fabric", u"guitar", u"hammer",
        u"insect", u"jacket", u"kernel", u"ladder",  u"magnet", u"needle", u"orbit",  u"pebble",
        u"quartz", u"ribbon", u"saddle", u"tunnel",  u"urban",  u"velvet", u"walnut", u"xenon",
        u"yeast",  u"zebra",  u"badge",  u"cactus",  u"denim",  u"fjord",  u"gravel", u"hinge",
        u"mango",  u"nickel", u"oyster", u"parsley", u"raven",  u"spruce", u"thumb",  u"wharf"}) {
    // A word that the list contains would not belong in this tally, so adding one of these to the
    // word list stops the test here.
    ASSERT_EQ(std::ranges::count(words, word), 0) << EncodeUtf8(word);
    // 40 words written twice make 80 readings, so the floor of 75% allows 20 misread words.
    for (int i = 0; i < 2; ++i) unlisted.CountWhole(word, reader.Read(word));
  }
  unlisted.ExpectPercent(GetParam() + " other words", 75);
}

INSTANTIATE_TEST_SUITE_P(Models, EnglishAccuracy, testing::Values("en_US", "en_US_recurrent"),
                         [](const auto& test) { return test.param; });

TEST(NumericAccuracy, DigitStrings) {
  Reader reader("numeric");
  Tally strings;
  for (int i = 0; i < 100; ++i) {
    const std::u16string digits = RandomText(u"0123456789", 1, 10, reader);
    // One wrong digit spoils its whole string, and at most 10 of the 100 strings may be wrong.
    strings.CountWhole(digits, reader.Read(digits));
  }
  strings.ExpectPercent("digit strings", 90);
}

}  // namespace
}  // namespace orla::test

// Prints the candidates and the character records for some thousand seeded inks over all sample
// databases, a line each. A change that is only for speed leaves the output as it was.

#include <algorithm>
#include <iostream>

#include "bench/workload.h"
#include "ink/utf8.h"

namespace orla::bench {
namespace {

// There are 15 settings below, so a full run prints 15 * 250 = 3750 lines.
constexpr int kInksPerSetting = 250;

// An empty wordList means that no list is read, and then each word is a random run of characters
// from glyphFiles.
struct Script {
  std::vector<std::string> glyphFiles;
  std::string wordList;
  tools::WritingStyle style;
};

const Script kChinese{
    {"hanzi", "hanzi_simplified", "digits", "cjk_punctuation"}, "chinese", tools::CjkStyle()};
const Script kOverlaid{{"hanzi", "hanzi_simplified"}, "chinese", tools::OverlaidStyle()};
// The runs for this script draw on all three glyph files at once, so Han characters and letters
// can stand within one word.
const Script kMixed{{"hanzi", "latin", "punctuation"}, "english", tools::CjkStyle()};
const Script kTraditional{{"hanzi", "hanzi_traditional"}, "chinese", tools::CjkStyle()};
const Script kJapanese{{"hanzi", "kanji", "hiragana"}, "japanese", tools::CjkStyle()};
const Script kKorean{{"jamo", "digits"}, "korean", tools::KoreanStyle()};
const Script kEnglish{{"latin", "digits", "punctuation"}, "english", tools::AlphabetStyle()};

// One recognizer set-up and the texts it is given: an ink has from 1 to mostWords words, and an
// empty secondary means that there is no second database.
const struct Setting {
  std::string database;
  const char* language;
  const char* mode;
  Script script;
  int mostWords;
  std::string secondary = "";
} kSettings[] = {
    {"zh_CN", "zh_CN", "char", kChinese, 1},
    {"zh_CN", "zh_CN", "mline", kChinese, 6},
    {"zh_CN", "zh_CN", "overlaid", kOverlaid, 3},
    {"zh_CN", "zh_CN", "mline", kMixed, 3, "en_US"},
    {"zh_TW", "zh_TW", "sline", kTraditional, 4},
    {"ja_JP", "ja_JP", "char", kJapanese, 1},
    {"ja_JP", "ja_JP", "mline", kJapanese, 4},
    {"ko_KR", "ko_KR", "char", kKorean, 1},
    {"ko_KR", "ko_KR", "mline", kKorean, 4},
    {"en_US", "en_US", "mline", kEnglish, 3},
    {"en_US_recurrent", "en_US", "mline", kEnglish, 3},
    {"numeric", "numeric", "sline", {{"digits"}, "", tools::AlphabetStyle()}, 2},
    {"hi_IN", "hi_IN", "mline", {{"devanagari"}, "", tools::AlphabetStyle()}, 2},
    {"th_TH", "th_TH", "mline", {{"thai"}, "", tools::AlphabetStyle()}, 2},
    {"ar", "ar", "mline", {{"arabic"}, "", tools::RightToLeftStyle()}, 2},
};

// An empty name stays empty instead of becoming "/.db", because Recognizer takes an empty path to
// mean no secondary database.
std::string SamplePath(const std::string& name) {
  return name.empty() ? "" : ORLA_SAMPLE_DIR "/" + name + ".db";
}

// Listed words that the glyphs can write, and about as many runs of any of their characters.
std::vector<std::u16string> WordsOf(const Script& script, const tools::GlyphSet& glyphs,
                                    tools::SeededRandom& random) {
  std::vector<std::u16string> words;
  if (!script.wordList.empty()) {
    words = tools::ReadWordList(ORLA_GLYPH_DIR "/" + script.wordList + "_words.txt");
  }
  // A word goes as soon as one of its characters has no glyph, since the whole text has to be
  // drawn.
  std::erase_if(words, [&](const std::u16string& word) {
    return !std::ranges::all_of(word, [&](char16_t code) { return glyphs.CanDraw(code); });
  });
  const std::u16string characters = glyphs.Characters();
  // The count is taken before the loop starts to append. If 200 listed words are left, 250 runs
  // follow; without a list there are 50, so there is something to pick from in either case.
  for (size_t more = words.size() + 50; more > 0; --more) {
    // The new word starts as one to four blanks, which only set its length; each is then
    // overwritten.
    for (char16_t& code : words.emplace_back(random.Between(1, 4), u' '))
      code = random.Pick(characters);
  }
  return words;
}

void PrintResult(Recognizer& recognizer) {
  for (int i = 0; i < recognizer.object.GetResultCount(); ++i) {
    std::u16string text = recognizer.Candidate(i);
    // A line break inside a candidate would split the output line of this ink.
    std::ranges::replace(text, u'\n', u'¶');
    std::cout << '\t' << tools::EncodeUtf8(text);
  }
  // The records come as five parallel arrays, one for each field, and are printed record by
  // record. If count stays 0, the pointers are not read.
  int* columns[5] = {};
  int count = 0;
  recognizer.object.GetCharResultInfo(&columns[0], &columns[1], &columns[2], &columns[3],
                                      &columns[4], &count);
  for (int i = 0; i < count; ++i) {
    std::cout << '\t';
    for (const int* column : columns) std::cout << ' ' << column[i];
  }
  std::cout << '\n';
}

// One recognizer serves all inks of a setting. A single generator makes the words, the texts and
// the handwriting in turn, so an extra draw anywhere changes every ink after it.
void PrintAnswers(const Setting& setting) {
  Recognizer recognizer(SamplePath(setting.database), setting.language, setting.mode,
                        SamplePath(setting.secondary));
  const tools::GlyphSet glyphs = SampleGlyphs(setting.script.glyphFiles);
  // The seed is the same for each setting, so adding or removing a setting leaves the inks of the
  // others as they were.
  tools::SeededRandom random(0xA5000000);
  const auto words = WordsOf(setting.script, glyphs, random);
  const std::string_view mode = setting.mode;
  // One of these characters is picked at a time: in "mline" four in five are blanks and one in
  // five is a line break.
  const std::u16string_view separators = mode == "mline" ? u"    \n" : u" ";

  for (int i = 0; i < kInksPerSetting; ++i) {
    std::u16string text = random.Pick(words);
    // One word is there already, so a setting with mostWords 1 adds none.
    for (int more = random.Between(1, setting.mostWords) - 1; more > 0; --more) {
      // A separator is certain after a character that is not full-width. After a full-width one
      // the next word usually follows directly, and only "mline" separates them, in about three
      // cases of ten.
      if (!tools::IsFullWidth(text.back()) || (mode == "mline" && random.Chance(0.3))) {
        text += random.Pick(separators);
      }
      text += random.Pick(words);
    }
    // These modes get a single character, so only the first unit of the word is kept.
    if (mode == "char") text.resize(1);
    // Read has finished by the time PrintResult asks for candidates, and its return code is
    // printed before them, so a changed code shows up too.
    std::cout << setting.database << ' ' << mode << ' ' << i << ": "
              << recognizer.Read(InkOf(Synthesize(text, glyphs, setting.script.style, random)));
    PrintResult(recognizer);
  }
}

}  // namespace
}  // namespace orla::bench

int main() {
  for (const auto& setting : orla::bench::kSettings) orla::bench::PrintAnswers(setting);
}

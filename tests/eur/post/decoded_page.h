// A request as the decoder leaves it, built from characters and their strokes.
//
//   DecodedPage page;
//   page.Write(u"a  b|c");   // three words; a wide gap, then none
//   EXPECT_EQ(page.Process().front(), u"a bc");
#pragma once

#include <set>
#include <string>
#include <vector>

#include "eur/post/pass_context.h"
#include "support/ink_builder.h"

namespace orla::test {

// The core zone of what Write draws, and the size of its letters.
inline constexpr int kCoreTop = 32;
inline constexpr int kCoreBottom = 64;
inline constexpr int kLetterWidth = 20;
inline constexpr int kLetterGap = 4;

struct DrawnChar {
  char16_t code;
  std::vector<Trace> strokes;
  bool runsOn = false;  // the pen stays down into the next character
};
using DrawnWord = std::vector<DrawnChar>;

// One diagonal stroke through the core zone.
Trace LetterStroke(int left);
inline DrawnChar Letter(char16_t code, int left) { return {code, {LetterStroke(left)}}; }

class WordList : public HWR::eurpost::Lexicon {
 public:
  HWR::eurpost::WordCheck IsNatrualWord(std::u16string_view text) const override;
  int GetHwrDecSpaceCode() const override { return spaceCode; }

  std::set<std::u16string> words;
  int spaceCode = ' ';
};

class DecodedPage {
 public:
  explicit DecodedPage(int language = HWR::kLangEnglishUs, int textType = HWR::kTypeText);

  // Both add a text line to the ink and its words to the first sentence.
  void Draw(const std::vector<DrawnWord>& words);
  // Letters in a row. '|' ends a word; ' ' does too, and moves on by a letter's width; '~' only
  // moves on.
  void Write(std::u16string_view layout);

  // Another sentence over the first one's characters, in words that '|' separates.
  void AddReading(std::u16string_view text, float posterior);

  // For running single passes, after all lines are drawn.
  HWR::eurpost::Sentence& Best();
  HWR::eurpost::PassContext Context() const;
  // The words of the first sentence, with '|' between them.
  std::u16string Words();
  std::u16string After(HWR::eurpost::Pass pass);

  // The whole post-processing, and its candidates.
  std::vector<std::u16string> Process(bool isLstm = false);

  HWR::stGlobalParamHcr param;
  HWR::stGlobalInfoEurHcr info{param};
  HWR::HwrSentRst result;
  WordList lexicon;
  std::vector<HWR::stCharResultHwr> records;
  int resultCode = 0;

 private:
  void AddChar(const DrawnChar& drawn, HWR::HwrWordHyp& word);

  std::vector<uint16_t> units_;
  std::optional<HWR::eurpost::SlotPool> slots_;
  std::optional<HWR::eurpost::Sentence> best_;
};

}  // namespace orla::test

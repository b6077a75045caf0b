#include "eur/post/hmm_passes.h"

#include <span>

#include "eur/post/address_marks.h"
#include "eur/post/char_ink.h"
#include "eur/post/code_sets.h"
#include "eur/post/digit_words.h"
#include "eur/post/letters/diacritics.h"
#include "eur/post/letters/letter_case.h"
#include "eur/post/line_layout.h"
#include "eur/post/marks/resegment.h"
#include "eur/post/marks/revise_marks.h"
#include "eur/post/restore_ink.h"
#include "eur/post/scripts/devanagari_marks.h"
#include "eur/post/spacing/hmm_spacing.h"
#include "eur/post/spacing/word_joins.h"

namespace HWR::eurpost {
namespace {

constexpr Pass kNumberPasses[] = {
    [](Sentence& sentence, const PassContext&) { MergeAllWords(sentence); },
    ReviseSymbolChars,
    RestoreDiacritics,
};

constexpr Pass kDigitPasses[] = {SplitDigitWordsByGap};

constexpr Pass kDevanagariPasses[] = {
    ProcessDevanagariMarks, RestoreDanda,      EstimateSpaceAndSplitWords,
    PostProc_ReSegPunc,     ReviseSymbolChars, MergeWordsAtHyphenAndApostrophe,
    RepairEmailUrlMarks,
};

constexpr Pass kRightToLeftPasses[] = {
    EstimateSpaceAndSplitWords,
    ReviseSymbolChars,
    ConvertLookAlikesToDigits,
    RepairEmailUrlMarks,
};

constexpr Pass kAlphabetPasses[] = {
    EstimateSpaceAndSplitWords, PostProc_ReSegPunc,  ReviseSymbolChars,
    ConvertLookAlikesToDigits,  RestoreDiacritics,   MergeWordsAtHyphenAndApostrophe,
    CorrectLetterCase,          RepairEmailUrlMarks,
};

std::span<const Pass> PassesFor(int language, int textType) {
  if (IsNumericType(textType)) return kNumberPasses;
  if (language == kLangNumeric) return kDigitPasses;
  if (IsDevanagari(language)) return kDevanagariPasses;
  if (IsRightToLeft(language)) return kRightToLeftPasses;
  return kAlphabetPasses;
}

}  // namespace

void CorrectHmmSentence(Sentence& sentence, PassContext& context) {
  const int language = context.Language();
  for (HwrCharHyp& character : sentence.Chars()) {
    if (character.runCount > 0) character.box = InkBox(character);
  }
  context.holder.baseline =
      IsDevanagari(language) ? context.info.lastBaseline : BuildLineBaseline(language, sentence);

  for (const Pass pass : PassesFor(language, context.TextType())) pass(sentence, context);

  RestoreSetAsideInk(sentence, context.info, /*withDotLines=*/true);
  MergeDoubleDots(sentence, context.Points());
  if (!IsNumericType(context.TextType())) JoinDotPunctuation(sentence, context);
}

}  // namespace HWR::eurpost

#include "eur/post/lstm_passes.h"

#include "eur/post/address_marks.h"
#include "eur/post/char_ink.h"
#include "eur/post/code_sets.h"
#include "eur/post/line_layout.h"
#include "eur/post/marks/number_shapes.h"
#include "eur/post/restore_ink.h"

namespace HWR::eurpost {
namespace {

enum class Script { kNeutral, kLatin, kRightToLeft, kThai };

bool MixesScripts(int language) { return language == kLangThai || IsRightToLeft(language); }

Script ScriptOf(char16_t code, int language) {
  if (language == kLangThai) return IsAsciiClass(code) ? Script::kLatin : Script::kThai;
  if (language == kLangHebrew ? InRange(code, 0x0590, 0x05FF) : IsArabicLetter(code)) {
    return Script::kRightToLeft;
  }
  return IsAsciiAlnum(code) ? Script::kLatin : Script::kNeutral;
}

// Spaces each run of words in one script by itself. Neutral words go with the run they stand in,
// and Thai keeps the decoder's words.
void SpaceScriptRuns(Sentence& sentence, const PassContext& context, SpacingInput input) {
  for (int first = 0; first < sentence.WordNum();) {
    Script script = Script::kNeutral;
    int end = first;
    for (; end < sentence.WordNum(); ++end) {
      const Script own = ScriptOf(sentence.First(end).code, context.Language());
      if (script == Script::kNeutral) script = own;
      if (own != Script::kNeutral && own != script) break;
    }
    if (script != Script::kThai) {
      const WordRange run{first, end - 1};
      const bool backward = script == Script::kRightToLeft;
      const auto estimate = backward ? EstimateLstmGapBackward : EstimateLstmGapForward;
      input.gapThreshold = estimate(sentence, run, context.Points(), input.ink);
      const int language = backward ? context.Language() : kLangEnglishUs;
      end = PostProc_DealWithSpace_LSTM(sentence, run, language, input) + 1;
    }
    first = end;
  }
}

// A model that writes its own spaces decides where words end.
void ApplySpaceCodes(Sentence& sentence, int spaceCode) {
  auto& words = sentence.Hyp().words;
  const auto isBlank = [&](int slot) {
    const char16_t code = sentence.Slots()[slot].code;
    return code == spaceCode || code == u' ';
  };
  for (int word = 0; word < sentence.WordNum();) {
    auto& slots = words[word].charIdx;
    const bool hasNext = word + 1 < sentence.WordNum();
    slots.erase(slots.begin(), std::ranges::find_if_not(slots, isBlank));
    if (slots.empty()) {
      // The next word takes in the empty one and keeps its own line.
      if (hasNext && MergeTwoWord(sentence, word + 1, word)) continue;
      // Nor is an empty last word kept: later passes expect none.
      words.erase(words.begin() + word);
      continue;
    }

    const int charNum = sentence.CharNum(word);
    int space = 0;
    while (space < charNum && sentence.At(word, space).code != spaceCode) ++space;
    if (space == charNum && hasNext && words[word].textLine == words[word + 1].textLine &&
        MergeTwoWord(sentence, word, word + 1)) {
      continue;
    }
    // The first character is no blank any more, so a space before the last letter has letters on
    // both sides. The part behind it is a word of its own, to be looked at like any other.
    int lastLetter = charNum - 1;
    while (isBlank(slots[lastLetter])) --lastLetter;
    if (space < lastLetter) {
      sentence.At(word, space).code = u' ';
      if (InsertWordRecord(sentence, word, space)) {
        words[word].charIdx.pop_back();
        ++word;
        continue;
      }
      // The list is full and the word stays whole; a space code is never text.
      for (const int slot : slots) {
        if (sentence.Slots()[slot].code == spaceCode) sentence.Slots()[slot].code = u' ';
      }
    }
    slots.resize(lastLetter + 1);
    ++word;
  }
}

// Where these marks belong to Latin text, the line that they stand on tells them apart.
void ResolveDashOrUnderscore(Sentence& sentence, const PassContext& context) {
  const int level = (3 * context.Baseline().baseLine + context.Baseline().upperLine) / 4;
  const bool otherScript = IsArabicScript(context.Language()) || IsDevanagari(context.Language());
  const auto standsInLatin = [&](CharPos pos) {
    const auto neighbour = pos == CharPos() ? sentence.Next(pos) : sentence.Previous(pos);
    if (!neighbour) return false;
    const char16_t code = sentence.At(*neighbour).code;
    return IsAsciiClass(code) || IsIn(code, u"×÷");
  };
  for (std::optional pos = CharPos(); pos; pos = sentence.Next(*pos)) {
    HwrCharHyp& character = sentence.At(*pos);
    if (!IsIn(character.code, u"-_") || (otherScript && !standsInLatin(*pos))) continue;
    const int middle = InkBox(character).CenterY();
    if (middle != level) character.code = middle < level ? u'-' : u'_';
  }
}

void MergeDivisionSigns(Sentence& sentence) {
  for (int word = 0; word < sentence.WordNum(); ++word) {
    for (int i = 1; i < sentence.CharNum(word); ++i) {
      MergeDivisionSign(sentence, {word, i - 1}, {word, i});
    }
    MergeDivisionSign(sentence, sentence.LastPos(word), {word + 1, 0});
  }
}

void FinishNumber(Sentence& sentence, const PassContext& context) {
  MergeAllWords(sentence);
  const int language = context.Language();
  if (IsEnglish(language) || language == kLangPolish || IsArabicScript(language) ||
      IsDevanagari(language)) {
    GetCharMainStrokeInfo(sentence, context);
  }
}

void FinishText(Sentence& sentence, const PassContext& context, const SpacingInput& input) {
  const int spaceCode = context.lexicon.GetHwrDecSpaceCode();
  if (spaceCode != u' ') ApplySpaceCodes(sentence, spaceCode);
  if (sentence.WordNum() == 0) return;

  const int language = context.Language();
  if (IsEnglish(language)) {
    SpaceEnglishWords(sentence, language, input);
  } else if (!MixesScripts(language)) {
    PostProc_DealWithSpace_LSTM(sentence, {0, sentence.WordNum() - 1}, language, input);
  }
  RepairEmailUrlMarks(sentence, context);
  ResolveDashOrUnderscore(sentence, context);
}

}  // namespace

void PostProc_FinishSentence_LSTM(Sentence& sentence, const PassContext& context,
                                  const SpacingInput& input) {
  if (IsNumericType(context.TextType())) {
    FinishNumber(sentence, context);
  } else {
    FinishText(sentence, context, input);
  }
  MergeDivisionSigns(sentence);
}

void PostProc_AllSentences_LSTM(std::span<Sentence> sentences, PassContext& context) {
  const int language = context.Language();
  const InkProjection ink(context.Points(), IsDevanagari(language));
  for (Sentence& sentence : sentences) {
    if (sentence.WordNum() == 0) continue;
    SpacingInput input{
        .ink = ink, .lexicon = context.lexicon, .isBest = &sentence == sentences.data()};
    if (MixesScripts(language)) {
      SpaceScriptRuns(sentence, context, input);
    } else {
      input.gapThreshold =
          EstimateLstmGapForward(sentence, {0, sentence.WordNum() - 1}, context.Points(), ink);
    }
    context.holder.baseline = BuildLineBaseline(language, sentence);
    PostProc_FinishSentence_LSTM(sentence, context, input);
    RestoreSetAsideInk(sentence, context.info, !IsDevanagari(language));
  }
  context.holder.spaceEstimate = SaturatingCast<int>(1.5 * ink.Statistics().largeMean + 0.5);
}

}  // namespace HWR::eurpost

/*
 * Takes one request through the whole post-processing. The decoder's hypotheses are wrapped as
 * sentences that share one slot pool, get their line numbers, are corrected in place and become
 * candidates, which are refined and published. Arabic-script conversion has to come last, since it
 * rewrites the buffers that publishing fills.
 */
#include "eur/post/post_proc_eur.h"

#include "core/error.h"
#include "eur/decoder/dec_mod.h"
#include "eur/post/code_sets.h"
#include "eur/post/hmm_passes.h"
#include "eur/post/line_layout.h"
#include "eur/post/lstm_passes.h"
#include "eur/post/output/candidate_writer.h"

namespace HWR {
namespace eurpost {
namespace {

constexpr FunctionName kName = "POSTProc_EUR::Processing";

// Keeps only a reference, so the decoder must outlive it.
class DecoderLexicon final : public Lexicon {
 public:
  explicit DecoderLexicon(const DecMod& decoder) : decoder_(decoder) {}

  WordCheck IsNatrualWord(std::u16string_view text) const override {
    WordCheck check;
    check.answer = decoder_.IsNatrualWord(text, check.failPos);
    return check;
  }
  int GetHwrDecSpaceCode() const override { return decoder_.GetHwrDecSpaceCode(); }

 private:
  const DecMod& decoder_;
};

// The decoder leaves empty words when it runs out of slots.
std::vector<Sentence> SentencesOf(stGlobalInfoEurHcr& info, SlotPool& slots) {
  std::vector<Sentence> sentences;
  for (int i = 0; i < std::min(info.hypNum, kSentenceSlots); ++i) {
    HwrSentHyp& hyp = info.sentRst->sentences[i];
    // A sentence that loses all its words still stays in the list, so that its index remains the
    // hypothesis number. Later steps therefore have to check WordNum.
    std::erase_if(hyp.words, [](const HwrWordHyp& word) { return word.charIdx.empty(); });
    sentences.emplace_back(slots, hyp);
  }
  return sentences;
}

void ArrangeLines(stGlobalInfoEurHcr& info, std::span<Sentence> sentences) {
  const std::vector<int> lineEnds = FindLineEnds(info);
  for (Sentence& sentence : sentences) AssignTextLines(sentence, info.points, lineEnds);
  // A single line, or a request with noLineLayout, keeps its points where they are.
  if (info.LineNum() >= 2 && !info.noLineLayout) LayLinesSideBySide(info, lineEnds);
}

// Latin words inside a CJK text are left as they are, but for numbers.
Candidates ReadInsideCjk(std::span<Sentence> sentences, PassContext& context) {
  const InkProjection noInk;
  for (Sentence& sentence : sentences) {
    if (sentence.WordNum() == 0 || !IsNumericType(context.TextType())) continue;
    context.holder.baseline = BuildLineBaseline(context.Language(), sentence);
    PostProc_FinishSentence_LSTM(sentence, context, {.ink = noInk, .lexicon = context.lexicon});
  }
  return WritePlainCandidates(sentences, context.info.param);
}

std::optional<Candidates> Read(std::span<Sentence> sentences, PassContext& context, bool isLstm) {
  if (isLstm && IsCjk(context.Language())) return ReadInsideCjk(sentences, context);

  // Counted before the corrections, which may change the number of words. Marked sentences are
  // dropped only if there are at least two sentences and one of them is a single word.
  const bool hasOneWordRival =
      sentences.size() >= 2 && std::ranges::count(sentences, 1, &Sentence::WordNum) > 0;
  if (isLstm) {
    PostProc_AllSentences_LSTM(sentences, context);
  } else {
    for (Sentence& sentence : sentences) {
      if (sentence.WordNum() > 0) CorrectHmmSentence(sentence, context);
    }
  }
  return WriteCandidates(sentences, context, hasOneWordRival);
}

}  // namespace
}  // namespace eurpost

int POSTProc_EUR::Processing(stGlobalInfoEurHcr& info, bool isLstm) {
  // The temporary lexicon lives until the inner call returns, which is as long as the context
  // refers to it.
  return Processing(info, isLstm, eurpost::DecoderLexicon(*info.decoder));
}

int POSTProc_EUR::Processing(stGlobalInfoEurHcr& info, bool isLstm,
                             const eurpost::Lexicon& lexicon) {
  using namespace eurpost;
  SlotPool slots(*info.sentRst);
  std::vector<Sentence> sentences = SentencesOf(info, slots);
  ArrangeLines(info, sentences);

  PassContext context{info, lexicon, {}};
  std::optional<Candidates> candidates = Read(sentences, context, isLstm);
  if (!candidates) return Fail(kErrGeneral, kName, kErrCandidateTooLong);
  // Happens, for example, when each text was past the capacity. If the first sentence has no word
  // either, an empty list is published and the result is still kOk.
  if (candidates->empty() && !sentences.empty()) candidates = FirstWordOnly(sentences.front());
  RefineCandidates(*candidates, info.param);
  if (const int code = PublishCandidates(*candidates, info)) return code;

  stGlobalParamHcr& param = info.param;
  const Spelling spelling = param.LangID == kLangArabic ? Spelling::kArabic : Spelling::kPersian;
  // Conversion works on the published answer. When it fails, that answer still holds the model's
  // codes, so it is emptied before the error is returned.
  if (IsArabicScript(param.LangID) && PersionModelCodeToBasic(param, spelling) != kOk) {
    param.CandBuf.Clear();
    param.ResultNum = 0;
    return Fail(kErrGeneral, kName);
  }
  return kOk;
}

}  // namespace HWR

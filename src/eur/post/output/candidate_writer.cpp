/*
 * Spells each sentence out as a text with one ink record per code unit, then copies texts, scores
 * and the best candidate's records into the request. Words are appended one by one, with
 * separators chosen beforehand for the whole sentence. A candidate remembers the index of its
 * sentence, which publishing, the last step, stores as the chosen hypothesis.
 */
#include "eur/post/output/candidate_writer.h"

#include "core/error.h"
#include "eur/post/char_ink.h"
#include "eur/post/letters/letter_case.h"
#include "eur/post/output/separators.h"
#include "eur/post/spacing/hmm_spacing.h"

namespace HWR::eurpost {
namespace {

constexpr size_t kMaxOneLineLength = 256;

size_t CandidateCapacity(const stGlobalParamHcr& param) {
  return param.RecogMode == kModeLines ? kMaxCandidateLength : kMaxOneLineLength;
}

float Posterior(const Sentence& sentence) { return sentence.Hyp().score[kPosteriorScore]; }

// The posterior is negated and scaled, so -2.5 gives 2500. Below -65.53 the product nears or
// passes the 16-bit limit, hence the fixed maximum.
uint16_t ScoreOf(const Sentence& sentence) {
  const float posterior = Posterior(sentence);
  return posterior < -65.53 ? UINT16_MAX : SaturatingCast<uint16_t>(-1000 * posterior);
}

stCharResultHwr RecordOf(const HwrCharHyp& character, int line) {
  stCharResultHwr record = InklessRecord(line);
  AddRun(record, Run(character));
  // A character without a run, such as a restored full stop, carries its first and last stroke
  // number instead: first stroke 4 with 2 strokes gives 4 and 5.
  if (record.RunStart[0] == nullptr) {
    record.RunPointNum[0] = character.firstStroke;
    record.RunPointNum[1] = character.firstStroke + character.strokeCount - 1;
  }
  return record;
}

// Text and records must grow in step, so the separator also gets a record, without ink and on the
// word's line.
void AppendWord(Candidate& candidate, const Sentence& sentence, int word, char16_t separator) {
  const int line = sentence.Word(word).textLine;
  for (const HwrCharHyp& character : sentence.Chars(word)) {
    candidate.text += character.code;
    candidate.records.push_back(RecordOf(character, line));
  }
  if (separator == kNoSeparator) return;
  candidate.text += separator;
  candidate.records.push_back(InklessRecord(line));
}

enum class Fit { kWhole, kPastCapacity, kPastAnyLength };

Fit AppendSentence(Candidate& candidate, const Sentence& sentence,
                   std::span<const char16_t> separators, size_t capacity) {
  for (int word = 0; word < sentence.WordNum(); ++word) {
    // Tested before the word is added and without its separator. At most kMaxCandidateLength - 1
    // units pass, so the separator can bring the text up to kMaxCandidateLength but not beyond.
    if (std::ssize(candidate.text) + sentence.CharNum(word) >= kMaxCandidateLength) {
      return Fit::kPastAnyLength;
    }
    AppendWord(candidate, sentence, word, separators[word]);
    if (candidate.text.size() > capacity) return Fit::kPastCapacity;
  }
  return Fit::kWhole;
}

Candidate EmptyCandidate(int hypothesis, uint16_t score) { return {{}, {}, hypothesis, score}; }

// A damaged database can give a character a code that is one of the list's own marks.
bool CanBeListed(std::u16string_view text) {
  return text.find(kListEnd) == text.npos && text.find(kCandidateEnd) == text.npos;
}

}  // namespace

// A text past the capacity costs only its own candidate; one past any length gives up the list.
// The caller takes no list as an error, but an empty one as a reason to use FirstWordOnly.
std::optional<Candidates> WriteCandidates(std::span<const Sentence> sentences,
                                          const PassContext& context, bool dropMarked) {
  const stGlobalParamHcr& param = context.info.param;
  const int wanted = std::min<int>(param.CandNum, kMaxCandidates);
  Candidates candidates;
  for (int i = 0; i < std::ssize(sentences) && std::ssize(candidates) < wanted; ++i) {
    const Sentence& sentence = sentences[i];
    if (sentence.WordNum() == 0) continue;
    const std::vector<char16_t> separators = ChooseSeparators(sentence, context);
    if (dropMarked && Posterior(sentence) >= kStackedPairMark) continue;

    Candidate candidate = EmptyCandidate(i, ScoreOf(sentence));
    const Fit fit = AppendSentence(candidate, sentence, separators, CandidateCapacity(param));
    if (fit == Fit::kPastAnyLength) return std::nullopt;
    if (fit == Fit::kPastCapacity) continue;
    // All bits of kRangeLetters must be set. The records are not passed along, so they match the
    // text only as long as the change of case keeps the number of units.
    if ((param.CodeRange & kRangeLetters) == kRangeLetters) {
      NormalizeWordCase(candidate.text, param.LangID);
    }
    candidates.push_back(std::move(candidate));
  }
  return candidates;
}

// Either kind of overlong text just drops out here.
Candidates WritePlainCandidates(std::span<const Sentence> sentences,
                                const stGlobalParamHcr& param) {
  Candidates candidates;
  for (int i = 0; i < std::ssize(sentences) && std::ssize(candidates) < kMaxCandidates; ++i) {
    const Sentence& sentence = sentences[i];
    if (sentence.WordNum() == 0) continue;
    Candidate candidate = EmptyCandidate(i, 0);
    if (AppendSentence(candidate, sentence, ChoosePlainSeparators(sentence, param.TextType),
                       CandidateCapacity(param)) == Fit::kWhole) {
      candidates.push_back(std::move(candidate));
    }
  }
  return candidates;
}

Candidates FirstWordOnly(const Sentence& best) {
  if (best.WordNum() == 0) return {};
  Candidate candidate = EmptyCandidate(0, ScoreOf(best));
  AppendWord(candidate, best, 0, kNoSeparator);
  return {candidate};
}

int PublishCandidates(const Candidates& candidates, stGlobalInfoEurHcr& info) {
  stGlobalParamHcr& param = info.param;
  const Candidate* best = nullptr;
  size_t written = 0;
  param.CandBuf.Clear();
  for (const Candidate& candidate : candidates) {
    if (!CanBeListed(candidate.text)) continue;
    // The free score slot is tested first, so that no text enters the buffer without one.
    // `written` counts apart from the loop, which keeps score n beside text n when others are
    // skipped.
    if (written == param.candScores.size() || !param.CandBuf.Append(candidate.text)) continue;
    param.candScores[written++] = candidate.score;
    if (!best) best = &candidate;
  }

  info.chosenHyp = best ? best->hypothesis : 0;
  param.ResultNum = 0;
  if (!best || param.CharResult.IsNull()) return kOk;
  const int recordNum = param.CharResult.Assign(best->records);
  if (recordNum < std::ssize(best->records)) return Fail(kErrGeneral, "GetPostProcInputRange");
  param.ResultNum = recordNum;
  return kOk;
}

}  // namespace HWR::eurpost

// The European post-processing: from the decoder's sentences to the request's ranked candidates.
#pragma once

#include "eur/common/request.h"
#include "eur/post/pass_context.h"
#include "eur/post/scripts/unit_list.h"

namespace HWR {

class POSTProc_EUR {
 public:
  static constexpr int kErrCandidateTooLong = 26;

  // Lays the lines of `info.points` side by side, corrects the sentences in place, and writes the
  // candidates, their scores and the best one's records, which point into `info.points`.
  // Returns kOk, kErrCandidateTooLong or kErrGeneral.
  [[nodiscard]] static int Processing(stGlobalInfoEurHcr& info, bool isLstm,
                                      const eurpost::Lexicon& lexicon);
  // With the lexicon of the request's decoder.
  [[nodiscard]] static int Processing(stGlobalInfoEurHcr& info, bool isLstm);

  // The script converters rewrite all candidates, and the best one's records with its text. They
  // return kOk, or kErrGeneral with nothing changed when the best one does not fit its buffers.
  enum class Spelling { kArabic = 1, kPersian = 2 };  // Urdu spells yeh and kaf as Persian does
  static int PersionModelCodeToBasic(stGlobalParamHcr& param, Spelling spelling);
  // Keeps only the spaces beside Latin letters, digits and punctuation.
  static int RemoveSpaceForThai(stGlobalParamHcr& param);
  static int ConvertThaiModelCodeToBasic(stGlobalParamHcr& param);
  // Spells each Devanagari nukta letter as its consonant and a nukta.
  static int ModelCodeToRawForLSTM(stGlobalParamHcr& param);

  // The stages for a Devanagari HMM model, in their order. The reph moves before a vowel sign; the
  // private codes are spelt out and nukta letters composed; a short i moves behind its consonants.
  static void UpCursiveLineRestore(std::span<eurpost::Unit> units);
  static eurpost::UnitList HindiSelfDefCodeToRawCode(const eurpost::UnitList& units);
  static void MoveLeftVowelAfterCosonant(std::span<eurpost::Unit> word);
};

}  // namespace HWR

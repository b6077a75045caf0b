/*
 * Routes a request's candidates by language and model to the Thai, LSTM or HMM conversion. For an
 * HMM model, the list is read into units, reordered and spelled out in memory, and written back in
 * one go. A result that does not fit leaves an empty list and an error.
 */
#include "eur/post/scripts/convert_script.h"

#include "core/error.h"
#include "eur/post/post_proc_eur.h"
#include "eur/post/scripts/devanagari_codes.h"

namespace HWR::eurpost {
namespace {

void PlaceLeadingVowels(std::span<Unit> units) {
  size_t wordStart = 0;
  bool hasLeadingVowel = false;
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i].code == kLeadingShortI) {
      units[i].code = kShortI;
      hasLeadingVowel = true;
    } else if (IsAnyOf(units[i].code, u' ', u'\n', kCandidateEnd)) {
      const auto word = units.subspan(wordStart, i - wordStart);
      if (hasLeadingVowel) POSTProc_EUR::MoveLeftVowelAfterCosonant(word);
      wordStart = i + 1;
      hasLeadingVowel = false;
    }
  }
}

void HindiCodeConvertToUnicode(stGlobalParamHcr& param) {
  UnitList units = ReadUnits(param);
  POSTProc_EUR::UpCursiveLineRestore(units);
  units = POSTProc_EUR::HindiSelfDefCodeToRawCode(units);
  // Runs after the spelling, because ClusterLength knows only plain consonants and virama: short
  // i, ka, virama, sa becomes ka, virama, sa, short i.
  PlaceLeadingVowels(units);
  if (WriteUnits(units, param)) return;

  param.CandBuf.Clear();
  param.ResultNum = 0;
  RecordError(kErrGeneral, "HindiCodeConvertToUnicode");
}

}  // namespace

void ConvertScript(stGlobalParamHcr& param, bool isLstm) {
  if (param.LangID == kLangThai) {
    // Spaces go first, so vowel parts that one kept apart can still join.
    POSTProc_EUR::RemoveSpaceForThai(param);
    POSTProc_EUR::ConvertThaiModelCodeToBasic(param);
  } else if (IsDevanagari(param.LangID) && isLstm) {
    POSTProc_EUR::ModelCodeToRawForLSTM(param);  // should it fail, the list is Unicode as it is
  } else if (IsDevanagari(param.LangID)) {
    HindiCodeConvertToUnicode(param);
  }
}

}  // namespace HWR::eurpost

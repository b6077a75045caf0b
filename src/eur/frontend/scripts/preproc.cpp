/*
 * Resets the line's results and hands it to the preprocessing that fits the kind of model and the
 * language.
 */
#include "eur/frontend/scripts/preproc.h"

#include "core/error.h"
#include "eur/frontend/scripts/arabic.h"
#include "eur/frontend/scripts/devanagari.h"
#include "eur/frontend/scripts/latin.h"
#include "eur/frontend/scripts/recurrent.h"
#include "eur/frontend/scripts/thai.h"

namespace HWR {

int PreprocHMM::Process(const frontend::PreprocSettings& settings, frontend::PreparedLine& line,
                        const StopSignal& stop) {
  using decoder::ModelKind;
  // An unknown kind is refused before the line is touched.
  if (!IsAnyOf(settings.modelKind, ModelKind::kHmm, ModelKind::kRecurrent)) return kErrBinding;

  line.ink.baseline = {.upperLine = 16384, .baseLine = 0};  // not known yet
  // Must be empty, as the Devanagari steps append to what is there.
  line.hmmPoints.clear();
  line.fullStops.clear();

  const int language = settings.language;
  // Tested before the language, so a recurrent model gets the same steps for every script.
  if (settings.modelKind == ModelKind::kRecurrent) return frontend::hcrPreprocHmm_lstm(line, stop);
  if (IsArabicScript(language) || language == kLangHebrew) {
    return PreprocHMMARA::Process(settings, line, stop);
  }
  if (IsDevanagari(language)) return PreprocHMMHINDI::Process(line, stop);
  if (language == kLangThai) return PreprocHMMTHAI::Process(settings, line, stop);
  // Any language not matched above ends up here, unknown ones included.
  return frontend::hcrPreprocHmm_latin(settings, line, stop);
}

}  // namespace HWR

/*
 * Fills the decoder's Options from configuration text and judges whether the result can drive a
 * search. Two tables tie each key to a field, and SetGlobalOptions registers them with a
 * ConfigParser, which writes the defaults and then the parsed values. Parsing itself rejects no
 * number, so AreUsable has to be asked afterwards.
 */
#include "eur/decoder/db/decoder_options.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "eur/decoder/db/config_parser.h"

namespace HWR {

namespace {

constexpr int kMaxTokensPerState = 256;

template <typename T>
struct Key {
  std::string_view name;
  // A pointer to member is bound to no object, so one table serves the options, their defaults and
  // the check in AreUsable.
  T Options::*field;
  std::string_view description;
};

// AreUsable walks this table too, so a float key added here must also be finite.
constexpr Key<float> kFloatKeys[] = {
    {"MAIN_BEAMWIDTH", &Options::mainBeamWidth, "Main pruning beam width"},
    {"WE_BEAMWIDTH", &Options::weBeamWidth, "Word-end pruning beam width"},
    {"INS_PENALTY", &Options::insPenalty, "Word insertion penalty"},
    {"LM_SCALE", &Options::lmScale, "Language model scale"},
    {"AM_SCALE", &Options::amScale, "Acoustic model scale"},
    {"TP_RATE", &Options::tpRate, "Time penalty rate"},
    {"TP_LIMIT", &Options::tpLimit, "Time penalty limit"},
    {"PBP_MARGIN", &Options::pbpMargin, "predicted best pruning"},
    {"REX_PENALTY", &Options::rexPenalty, "rex penalty"},
};

constexpr Key<int32_t> kIntegerKeys[] = {
    {"MAX_MODEL", &Options::maxModel, "Max-model pruning thresh (0 to disable)"},
    {"N_TOKENS", &Options::nTokens, "Number of tokens per state"},
    {"MAX_CHAR_SEG", &Options::maxCharSeg, "Max number of segments of a char"},
    {"IS_CHARLOOP", &Options::isCharLoop, "Is this model a charloop model"},
    {"OUTPUT_LAT", &Options::outputLat, "output lattice file or not, 0 for no, 1 for yes"},
    {"LAT_REX_MARK", &Options::latRexMark,
     "mark rex word in lattice file or not, 0 for no, 1 for yes"},
    {"SEG_PRUNE", &Options::segPrune, "use segment pruning or not, 0 for no, 1 for yes"},
    {"SPACE_CODE", &Options::spaceCode, "Space code which will be used as space"},
};

}  // namespace

bool Options::AreUsable() const {
  const auto isFinite = [this](const Key<float>& key) { return std::isfinite(this->*key.field); };
  return std::ranges::all_of(kFloatKeys, isFinite) && InRange(nTokens, 1, kMaxTokensPerState) &&
         amScale > 0 && mainBeamWidth > 0 && weBeamWidth > 0;
}

int GlobalOptions::SetGlobalOptions(Options& options, const Options* defaults,
                                    std::optional<std::string_view> text) {
  if (!text) return 1;
  // Without defaults every field is reset, those without a key included, and the options then
  // serve as their own defaults. With defaults given, fields without a key, such as useLattice,
  // stay as they are.
  if (!defaults) defaults = &(options = Options());

  ConfigParser parser;
  for (const auto& key : kFloatKeys) {
    parser.RegCfgFloat(key.name, options.*key.field, defaults->*key.field, key.description);
  }
  for (const auto& key : kIntegerKeys) {
    parser.RegCfgInt32(key.name, options.*key.field, defaults->*key.field, key.description);
  }
  parser.ParseConfigString(*text);
  // This field has no key and must follow the parsed width: a MAIN_BEAMWIDTH of 150 makes it -150.
  options.negatedMainBeam = -options.mainBeamWidth;
  return 0;
}

}  // namespace HWR

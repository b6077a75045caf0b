// The decoder's tuning values, and how a database's configuration text sets them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace HWR {

struct Options {
  int32_t maxModel = 3000;  // 0: no limit
  int32_t nTokens = 4;
  float mainBeamWidth = 200;
  float weBeamWidth = 200;  // for word ends
  float negatedMainBeam = -200;
  float rexPenalty = -0.0F;
  float insPenalty = 0;
  float amScale = 1;
  float lmScale = 1;
  bool useLattice = true;  // no key
  int32_t outputLat = 0;
  int32_t latRexMark = 0;
  int32_t maxCharSeg = 16;
  int32_t segWindowAhead = 1;   // no key
  int32_t segWindowBehind = 0;  // no key
  float tpRate = 0;             // of the time penalty
  float tpLimit = -10;
  float pbpMargin = -1e10F;  // of predicted-best pruning
  int32_t isCharLoop = 0;
  int32_t segPrune = 0;
  int32_t spaceCode = 32;

  // Whether a search can run on these values, which come from a file.
  bool AreUsable() const;
};

class GlobalOptions {
 public:
  // Resets the keyed values to `defaults` (all values to the built-in ones when that is null), then
  // applies the text and returns 0. Without a text it changes nothing and returns 1.
  static int SetGlobalOptions(Options& options, const Options* defaults,
                              std::optional<std::string_view> text);
};

}  // namespace HWR

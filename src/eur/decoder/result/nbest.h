// Turns a lattice into up to ten sentences, each word with its posterior and its place in the ink.
#pragma once

#include "eur/decoder/db/dec_config.h"
#include "eur/decoder/result/frame_info.h"

namespace HWR {

class Nbest {
 public:
  // The lattice must be sorted and aligned, and is of no use afterwards. Returns the number of
  // sentences; with 0 the result is untouched.
  static int GetNBestRst(const DecConfig& config, const FrameInfo& mapper, HwrSentRst& result,
                         LatticeCPP& lattice);
};

}  // namespace HWR

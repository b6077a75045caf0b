// Reads the results out of the history, from a final link backwards. Frames become the ink's.
#pragma once

#include "eur/decoder/result/lattice.h"
#include "eur/decoder/result/one_best.h"
#include "eur/decoder/search/dec_inst_impl.h"

namespace HWR::decoder {

OneBestArea TraceBestPath(const WordLink& last, const SearchInputs& inputs);

// Replaces what the lattice holds by every way to the link.
void WriteLattice(const WordLink& last, const SearchInputs& inputs, LatticeCPP& lattice);

}  // namespace HWR::decoder

// Puts a line's pieces into reading order.
#pragma once

#include "eur/frontend/overseg/delayed/piece.h"

namespace HWR::OverSegForHMM {

// Takes kStrokeDelayedMark from the pieces that were written in order after all.
void RecheckDelayedPieces(std::span<LatinSeg::Piece> pieces, const stBaselineHcr& zone);

// The ordinary pieces as they were written, with each mark inserted where it scores best.
std::vector<LatinSeg::Piece> ReorderStroke(LatinSeg::Pieces pieces, const stBaselineHcr& zone);

}  // namespace HWR::OverSegForHMM

// Which delayed pieces make one mark, and what kind of accent it is.
#pragma once

#include "eur/frontend/overseg/delayed/piece.h"

namespace HWR::LatinSeg {

// How many pieces, from the delayed piece `i` on, form one mark: a row of dots, a wavy accent that
// was cut, or the two strokes of a circumflex. All of them are delayed.
int SuccPointDetec(Pieces pieces, Pieces ordered, const stBaselineHcr& zone, int i);

struct Hat {
  enum Kind {
    kNone,
    kLeftSlant,   // as an acute accent
    kRightSlant,  // as a grave accent
    kArch,
  };
  Kind kind = kNone;
  Point peak{};  // of an arch; the origin, which stands over nothing, when it is not known
};

Hat ClassifyHat(Pieces mark, const stBaselineHcr& zone);

}  // namespace HWR::LatinSeg

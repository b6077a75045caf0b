// The core zone of a Devanagari line, from its headline and the ink in each row.
#pragma once

#include "eur/common/line_ink.h"

namespace HWR::frontend {

// Revises the zone that GetBaseLine found. A line without a headline keeps it if its rows are
// dense.
void EstimateDevanagariZone(eur::LineInk& line);

}  // namespace HWR::frontend

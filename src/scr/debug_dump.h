// Appends characters to plot files in the working directory, for looking at while debugging. A file
// that cannot be opened is skipped.
#pragma once

#include "core/byte_ink.h"
#include "scr/normalize.h"

namespace HWR::SCRRecogCommon {

void SaveCharToPLT(ByteInkView ink);                       // "img2plt.plt"
void SaveCharXYToPLT(const KQW_ONLINE_CHAR_DATA& record);  // "point2plt.plt"

}  // namespace HWR::SCRRecogCommon

// How a Hangul syllable is put together from plain letters (the jamo from U+3131 on).
#pragma once

#include <vector>

#include "ink/figure.h"

namespace orla::tools {

struct JamoPlace {
  char16_t jamo;
  Extent cell;  // where the letter's em goes, in the em of the syllable
};

// In writing order. Doubled and compound letters come as their parts.
std::vector<JamoPlace> LayOutSyllable(char16_t syllable);

}  // namespace orla::tools

// The smallest database of each format that has every optional part and still answers. Their large
// tables are all zeros.
#pragma once

#include "core/byte_writer.h"

namespace orla::test {

HWR::Image TinyChineseDatabase();   // with overlaid writing
HWR::Image TinyJapaneseDatabase();  // with a word dictionary
HWR::Image TinyHmmDatabase();
HWR::Image TinyRecurrentDatabase();

}  // namespace orla::test

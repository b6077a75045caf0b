// Builds the character bigram table and the look-alike table of a CJK database.
#pragma once

#include <map>
#include <vector>

#include "cjk/common/look_alikes.h"
#include "core/byte_writer.h"

namespace orla::tools {

// By first and then by second character. Lookups lower capitals, and in simplified Chinese they
// read digits as Chinese numerals; U+FEFF precedes the first character of a text.
using CharBigramCosts = std::map<char16_t, std::map<char16_t, uint16_t>>;

HWR::Image WriteCharBigramTable(const CharBigramCosts& costs, uint16_t defaultCost);

// The records of one key keep their order, which becomes the order of the candidates. No more than
// six of them are sure to be read.
HWR::Image WriteSimilarCharTable(std::vector<HWR::SimilarCharTable::Record> records);

}  // namespace orla::tools

// One run of the template classifier, without slant trials or rules. Each of these thins long ink
// in place and leaves the feature vector in the buffer.
#pragma once

#include <span>
#include <string_view>

#include "core/byte_ink.h"
#include "scr/work_buffer.h"  // IWYU pragma: export

namespace HWR::SCRRecog {

// Fills the buffer's candidates. Returns scr::kDone, or less than 1 on failure.
int RecognizeOneCharacter(scr::WorkBuffer& buffer, std::span<BytePoint> ink, int16_t slant);
int RecognizeOneCharacter(scr::WorkBuffer& buffer, std::span<BytePoint> ink, int16_t slant,
                          std::u16string_view assigned);

// The number, within its class, of the template of `code` that is nearest to the ink. Negative on
// failure; -1 when the library has no template for the code.
int GetTemplateID(scr::WorkBuffer& buffer, char16_t code, std::span<BytePoint> ink, int& distance);

// Only the feature vector, viewed in the buffer. Returns 1, or a negative code.
int GetFeatureVectorCOM(scr::WorkBuffer& buffer, std::span<BytePoint> ink,
                        std::span<const int8_t>& vector);

}  // namespace HWR::SCRRecog

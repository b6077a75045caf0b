// Chinese and Japanese libraries read an emoticon, or half of one, as a single private-use code.
#pragma once

#include "core/request_state.h"

namespace HWR {

bool IsEmoChar2(char16_t code, int language);

// Spells out the emoticons in the request's candidates. The character records and the Latin words
// move with the text.
void EmoConvert(stGlobalParamHcr& param);

}  // namespace HWR

// Splits a character of two strokes into two characters.
#pragma once

#include "cjk/struct/char_view.h"

namespace HWR::structural {

// Gives the first stroke to the character's own slot, read as `first`, and the second to a new slot
// behind it, read as `second`. Both keep the old slot's distances. The path must not be full.
inline void SplitSlot(const CharView& c, char16_t first, char16_t second) {
  const auto narrowTo = [&](stTemplateInfoHcr& slot, int position, char16_t code) {
    slot.codes.fill(cjk::kNoCode);
    slot.codes[0] = code;
    slot.candNum = 1;
    slot.box = c.StrokeAt(position).Box();
    slot.strokes[0] = c.StrokeNumber(position);
    slot.strokeNum = 1;
  };
  stTemplateInfoHcr added = c.tpl;
  narrowTo(added, 1, second);
  added.pointNum = c.stroke2.pointNum;
  narrowTo(c.tpl, 0, first);
  c.path.InsertSlot(c.index + 1, added);
}

}  // namespace HWR::structural

// Grows the slots of a word path.
#pragma once

#include "cjk/common/stroke_groups.h"
#include "cjk/common/word_path.h"

namespace HWR {

class SgmntPathInfo {
 public:
  static constexpr RectHcr GetMaxRect(const RectHcr& a, const RectHcr& b) { return Union(a, b); }

  // Both merges set `candNum` to 0, and leave out the strokes that a full slot cannot take.
  // Returns the slot's stroke count; its `groupNum` stays.
  static int AddTempl(stTemplateInfoHcr& slot, const stTemplateInfoHcr& other);
  // Returns the slot's group count.
  static int AddPreSegTempl(stTemplateInfoHcr& slot, const stTemplatePreSegHcr& group);

  // A path is a value: its copy is whole, with any slot that is still being filled.
  static void CopyWordPath(const stWordPathHcr& from, stWordPathHcr& to) { to = from; }
  static void CopyWordPathForBeamSearch(const stWordPathHcr& from, stWordPathHcr& to) { to = from; }
};

}  // namespace HWR

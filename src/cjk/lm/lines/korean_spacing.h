// Korean is written with spaces, which the segmentation does not deliver. They are told from the
// gaps between the characters.
#pragma once

#include "cjk/common/post_line.h"

namespace HWR {

class POSTProcessWordSpacingKor {
 public:
  // Returns the number of paths that gained spaces.
  static int InsertBlankForKor(stPostGlobalInfoHcr& post);
  // Takes out the spaces before closing punctuation.
  static void RemoveBlankForKor(stPostGlobalInfoHcr& post);
};

}  // namespace HWR

// The final geometry rules of Chinese, Japanese and Korean, each an ordered list of passes over the
// best candidate.
#pragma once

#include "post/result_editor.h"

namespace HWR {

class FinalPostProcessorCJK {
 public:
  virtual ~FinalPostProcessorCJK() = default;
  virtual void ProcessFinalPostProcCJKBasedOnGeometry(post::ResultEditor& best,
                                                      int language) const = 0;
};

class FinalPostProcessorCHN final : public FinalPostProcessorCJK {
 public:
  void ProcessFinalPostProcCJKBasedOnGeometry(post::ResultEditor& best,
                                              int language) const override;
};

class FinalPostProcessorJPN final : public FinalPostProcessorCJK {
 public:
  void ProcessFinalPostProcCJKBasedOnGeometry(post::ResultEditor& best,
                                              int language) const override;
};

class FinalPostProcessorKOR final : public FinalPostProcessorCJK {
 public:
  void ProcessFinalPostProcCJKBasedOnGeometry(post::ResultEditor& best,
                                              int language) const override;
};

}  // namespace HWR

// A line given as candidate lists, with the request state that the language models read.
#pragma once

#include <string>
#include <vector>

#include "cjk/common/work_memory.h"
#include "cjk/lm/post_params.h"
#include "core/request_state.h"

namespace HWR::lm {

inline stTemplateInfoHcr Candidates(std::u16string_view codes, std::vector<uint16_t> dists = {0}) {
  stTemplateInfoHcr slot;
  std::ranges::copy(codes, slot.codes.begin());
  std::ranges::copy(dists, slot.dists.begin());
  slot.candNum = static_cast<int>(codes.size());
  slot.strokeNum = 2;
  slot.groupNum = 1;
  return slot;
}

struct CandidateLine {
  explicit CandidateLine(int16_t language) {
    param.LangID = language;
    param.RecogMode = kModeLine;
    param.Memory = std::make_shared<stGlobalMemoryHcr>();
    params.Construct();
    params.SetAllPostprocParam(language, false, 0);
  }

  // Two cuts leave the word search's scores undivided.
  stWordPathHcr& AddPath(std::vector<stTemplateInfoHcr> slots) {
    paths.push_back({.cutNum = 2, .chars = std::move(slots)});
    post.paths = paths;
    return paths.back();
  }

  stGlobalParamHcr param;
  PostProcParam params;
  std::vector<stWordPathHcr> paths;
  stPostGlobalInfoHcr post;
};

}  // namespace HWR::lm

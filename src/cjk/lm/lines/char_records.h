// Ties the characters of a line's best string to the caller's ink.
#pragma once

#include <span>
#include <vector>

#include "cjk/lm/post_proc_cjk.h"

namespace HWR::lm {

// The path that a string came from; null when the line has no such path.
inline stWordPathHcr* PathOf(const stPostGlobalInfoHcr& post, const stLineCandBufHcr& line,
                             int rank) {
  const int index = line.pathIndex[rank];
  return index < post.PathNum() ? &post.paths[index] : nullptr;
}

// A stroke has three numbers: in the processed line, which the slots use; in the written line,
// which still has its symbols; and in the caller's ink, before the strokes were sorted into lines.
class StrokeLocator {
 public:
  StrokeLocator(const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post,
                const StrokeMaps& maps);

  // Append numbers in the written line.
  void AddStrokesOf(const stTemplateInfoHcr& slot, std::vector<int>& written) const;
  static void AddStrokesOf(const tagTSFinderSymInfo& symbol, std::vector<int>& written);

  struct Located {
    int written;
    InkView pairs;  // in the caller's ink, with the end mark
  };
  // In the order of the caller's ink. Empty when the request has no line mapping.
  std::vector<Located> Locate(std::span<const int> written) const;

  stCharResultHwr BuildCharResult(std::span<const int> written) const;
  stCharResultHwr BuildCharResult(const tagTSFinderSymInfo& symbol) const;

 private:
  const stPostGlobalInfoHcr& post_;
  StrokeMaps maps_;
  bool hasSymbols_;
  InkView callersInk_;
  std::span<const int32_t> strokeOrder_;
};

// One record for each unit of the best string.
LineRecords BuildLineCharResults(const stPostGlobalInfoHcr& post, const stLineCandBufHcr& line,
                                 const StrokeLocator& locator);

}  // namespace HWR::lm

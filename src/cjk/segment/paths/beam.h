// The partial word paths that a search keeps alive while it walks along the groups of a line.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cjk/segment/path_bigram.h"
#include "cjk/segment/paths/line_spans.h"
#include "cjk/segment/paths/structure_rules.h"
#include "core/request_state.h"

namespace HWR::segment {

using PathScorer = int64_t (*)(stWordPathHcr&, const stGlobalParamHcr&);

struct PartialPath {
  stWordPathHcr closed;          // the characters before the open slot
  int openFrom = 0;              // the first group of the open slot
  std::optional<int64_t> score;  // of `closed`, once it has been asked for

  // The open slot, when it reaches up to `group`.
  Span OpenSpan(int group) const { return {openFrom, group - openFrom + 1}; }
  bool IsAtLastSlot() const { return closed.CharNum() >= cjk::kMaxPathChars - 1; }
};

// A pass visits the paths that were alive when it began; those that branch off wait for the next.
//
//   for (beam.BeginPass(); beam.HasCurrent(); beam.Advance()) { ... beam.Current() ... }
class Beam {
 public:
  // Starts with one empty path.
  Beam(const LineSpans& spans, PathScorer scorer, const stGlobalParamHcr& request)
      : spans_(spans), scorer_(scorer), request_(request), bigram_(request), paths_(1) {}

  int Size() const { return static_cast<int>(paths_.size()); }

  void BeginPass();
  bool HasCurrent() const { return current_ < passEnd_; }
  void Advance() { ++current_; }
  PartialPath& Current() { return paths_[current_]; }

  // Makes a character of the current path's open slot, up to and including `lastGroup`.
  void Close(int lastGroup, Verdict verdict = Verdict::kNone) {
    Close(Current(), lastGroup, verdict);
  }
  // The same on a new copy; the current path stays open.
  void Branch(int lastGroup, Verdict verdict = Verdict::kNone);

  // Once the current path is gone, only Advance() may follow.
  void DropCurrent() { Drop(current_); }
  // Drops the first of the lowest-scoring paths; false when that was the current one.
  // `spareUnclosed` passes over paths that have no character to be scored by.
  bool DropWorst(bool spareUnclosed);

  std::vector<stWordPathHcr> TakePaths();

 private:
  void Close(PartialPath& path, int lastGroup, Verdict verdict) const;
  void Drop(int index);

  const LineSpans& spans_;
  PathScorer scorer_;
  const stGlobalParamHcr& request_;
  SegBigram bigram_;
  std::vector<PartialPath> paths_;
  PartialPath spare_;  // the last one dropped, for its storage
  int current_ = 0;
  int passEnd_ = 0;
};

}  // namespace HWR::segment

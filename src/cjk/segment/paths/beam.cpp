/*
 * Holds the partial paths of a search and closes, copies and drops them while a pass runs over
 * them. New branches go to the end, behind `passEnd_`, and a drop shifts both `passEnd_` and
 * `current_`, so a pass neither skips a path nor visits one twice.
 */
#include "cjk/segment/paths/beam.h"

#include <utility>

namespace HWR::segment {

void Beam::BeginPass() {
  current_ = 0;
  passEnd_ = Size();
}

void Beam::Close(PartialPath& path, int lastGroup, Verdict verdict) const {
  const Span span = path.OpenSpan(lastGroup);
  stWordPathHcr& closed = path.closed;
  stTemplateInfoHcr& slot = closed.chars.emplace_back(spans_.Slot(span));
  closed.cutNum += span.count;
  // Weighted by groups, so that dividing by `cutNum` later gives a mean per group. This must read
  // `charScore2` before the verdict is added to it below, or the verdict would count twice.
  closed.cutScoreSum += span.count * slot.charScore2 + VerdictDelta(verdict, span.count);
  slot.charScore2 += VerdictDelta(verdict);
  bigram_.SearchPartCand(closed, closed.CharNum() - 1);
  path.openFrom = span.End();
  path.score.reset();
}

void Beam::Branch(int lastGroup, Verdict verdict) {
  // Copied first, because growing `paths_` may move the current path while it is being read.
  spare_ = Current();
  Close(paths_.emplace_back(std::move(spare_)), lastGroup, verdict);
}

bool Beam::DropWorst(bool spareUnclosed) {
  std::optional<int> worst;
  for (int index = 0; index < Size(); ++index) {
    PartialPath& path = paths_[index];
    if (spareUnclosed && path.closed.chars.empty()) continue;
    if (!path.score) path.score = scorer_(path.closed, request_);
    if (!worst || *path.score < *paths_[*worst].score) worst = index;
  }
  // Compared before Drop() changes `current_`. When every path is passed over, the first one goes.
  const bool currentSurvives = worst.value_or(0) != current_;
  Drop(worst.value_or(0));
  return currentSurvives;
}

void Beam::Drop(int index) {
  spare_ = std::move(paths_[index]);
  paths_.erase(paths_.begin() + index);
  if (index < passEnd_) --passEnd_;
  // After the current path is dropped, this points one before its successor, and Advance() then
  // lands on that successor.
  if (index <= current_) --current_;
}

std::vector<stWordPathHcr> Beam::TakePaths() {
  std::vector<stWordPathHcr> result;
  result.reserve(paths_.size());
  for (PartialPath& path : paths_) result.push_back(std::move(path.closed));
  paths_.clear();
  return result;
}

}  // namespace HWR::segment

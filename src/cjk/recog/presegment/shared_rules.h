// The rules that the join tests of several languages have in common, to the letter.
#pragma once

#include <span>

#include "cjk/recog/presegment/block_scan.h"

namespace HWR::cjk::presegment {

// Null when none holds.
inline Rule FirstThatHolds(std::span<const Rule> rules, const Block& block) {
  const auto rule = std::ranges::find_if(rules, [&](Rule test) { return test(block); });
  return rule == rules.end() ? nullptr : *rule;
}

// The candidate's weight lies less than this share of the mean gap right of the last stroke's.
inline bool StaysWithLast(const Block& b, double gaps) {
  return b.Candidate().meanX - b.Last().meanX < gaps * b.sizes.aveDist;
}

// How far the candidate's top lies below the block; negative when it reaches into it.
inline int DropBelowBlock(const Block& b) { return b.CandidateBox().MinY - b.box.MaxY; }

// It starts in the block, with at least this share of the block's width to its right.
inline bool StartsWithinBlock(const Block& b, double share) {
  const int left = b.CandidateBox().MinX;
  return InRange(left, b.box.MinX, b.box.MaxX) && b.box.MaxX - left >= share * b.box.Width();
}

inline bool CoversMostOfBlock(const Block& b) {
  return OverlapX(b.box, b.CandidateBox()) > 0.6 * b.box.Width();
}

inline bool IsWithinLastStroke(const Block& b) {
  return InsideX(b.CandidateBox(), b.Last().adjBox) && b.Last().adjBox.MinY < b.CandidateBox().MaxY;
}

// Reasons to join.

// A dot close under the last stroke may be punctuation, and is left to the other rules.
inline bool HangsWithinLast(const Block& b) {
  const bool closeDot = b.Candidate().type == StrokeType::kDot &&
                        b.CandidateBox().MinY - b.Last().adjBox.MaxY <= 0.8 * b.sizes.aveDist;
  return IsWithinLastStroke(b) && !closeDot && StaysWithLast(b, 0.8);
}

inline bool SpansLast(const Block& b) { return Spans(b.CandidateBox(), b.Last().adjBox); }

inline bool SpansFirst(const Block& b) { return InsideX(b.First().adjBox, b.CandidateBox()); }

inline bool StartsUnderLeftPart(const Block& b) {
  return StartsWithinBlock(b, 0.6) && b.box.MinY < b.CandidateBox().MinY;
}

inline bool StaysWithinBlock(const Block& b) {
  return InsideX(b.CandidateBox(), b.box) && StaysWithLast(b, 0.8);
}

inline bool UnderliesBlock(const Block& b) { return CoversMostOfBlock(b) && DropBelowBlock(b) > 0; }

// Korean reasons to join.

inline bool EnclosesLast(const Block& b) { return InsideX(b.Last().adjBox, b.CandidateBox()); }

inline bool HangsWithinLastEarly(const Block& b) {
  return IsWithinLastStroke(b) && b.Candidate().type != StrokeType::kDot &&
         b.current - b.first <= 4 && StaysWithLast(b, 0.8);
}

// Not after an upright vowel, which ends its syllable more often than not.
inline bool StartsUnderOpenSyllable(const Block& b) {
  const RectHcr& stroke = b.CandidateBox();
  return Between(stroke.MinX, b.box.MinX, b.box.MaxX) &&
         b.box.MaxX - stroke.MinX > 0.6 * b.box.Width() && stroke.MinY > b.box.MinY &&
         b.Last().height <= 4 * b.Last().adjWidth;
}

// Reasons to close, or not to.

// Wholly left of the block, and starting more than half a character before it.
inline bool IsWrittenBack(const Block& b) {
  return b.CandidateBox().MaxX < b.box.MinX &&
         b.coreHeight < 2 * (b.box.MinX - b.Candidate().box.MinX);
}

// A dot at the foot of the block, with a gap or nothing after it.
inline bool IsTrailingDot(const Block& b) {
  const stStrokeInfoHcr* next = b.Ahead(1);
  return b.Candidate().type == StrokeType::kDot && -DropBelowBlock(b) < 0.2 * b.sizes.aveHeight &&
         (next == nullptr || next->adjBox.MinX - b.CandidateBox().MaxX > b.sizes.aveDist);
}

inline bool IsSmallMark(const Block& b) { return IsWithinLastStroke(b) && IsTrailingDot(b); }

inline bool IsFarBelowLeft(const Block& b) {
  return b.box.MinX - b.CandidateBox().MaxX > 1.5 * b.sizes.maxWidth && DropBelowBlock(b) > 0;
}

inline bool IsCloseOnTheRight(const Block& b) {
  return b.CandidateBox().MinX - b.box.MaxX <= 0.5 * b.sizes.aveDist;
}

// Close by, and not starting afresh at the top: a later stroke may still tie it in.
inline bool MayYetBelong(const Block& b) {
  return IsCloseOnTheRight(b) && (-DropBelowBlock(b) <= 0.7 * b.sizes.maxHeight ||
                                  b.CandidateBox().MinX + 2 < b.Last().adjBox.MaxX);
}

inline bool NextSpansLast(const Block& b) {
  return b.Ahead(1) != nullptr && InsideX(b.Last().adjBox, b.Ahead(1)->adjBox);
}

}  // namespace HWR::cjk::presegment

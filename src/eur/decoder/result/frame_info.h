// Ties decoded characters to the points that their frames were made from, one frame a point.
// Indices count pairs, marks included; frames count points only.
#pragma once

#include <memory>

#include "core/ink.h"
#include "eur/decoder/result/lattice.h"
#include "eur/decoder/result/sent_rst.h"

namespace HWR {

// It views the points, which must also outlive the characters that it maps. The order of calls:
// updateLatticeInfo() once; then for each sentence updateCharInfo() on its characters in text
// order, with a cursor that starts at 0, and updateSentenceInfo().
class FrameInfo {
 public:
  explicit FrameInfo(InkView points) : points_(points) {}
  FrameInfo(const FrameInfo&) = delete;
  FrameInfo& operator=(const FrameInfo&) = delete;
  virtual ~FrameInfo() = default;

  virtual void updateCharInfo(HwrCharHyp& character, int frames, int blankFrames, int charFrames,
                              int& cursor) const = 0;
  // Moves boundaries that fall just beside a pen-up onto it.
  void updateSentenceInfo(HwrSentRst& result, const HwrSentHyp& sentence) const;
  // False when the lattice does not fit the points.
  virtual bool updateLatticeInfo(LatticeCPP& /*lattice*/) const { return true; }

 protected:
  InkView Points() const { return points_; }

 private:
  InkView points_;
};

// A character's core is its whole range. Word boundaries of the lattice snap to nearby pen-ups.
class HMMFrameInfo final : public FrameInfo {
 public:
  using FrameInfo::FrameInfo;

  void updateCharInfo(HwrCharHyp& character, int frames, int blankFrames, int charFrames,
                      int& cursor) const override;
  bool updateLatticeInfo(LatticeCPP& lattice) const override;
};

// A character's core leaves out the blank frames around it.
class LSTMFrameInfo final : public FrameInfo {
 public:
  using FrameInfo::FrameInfo;

  void updateCharInfo(HwrCharHyp& character, int frames, int blankFrames, int charFrames,
                      int& cursor) const override;
};

std::unique_ptr<FrameInfo> createHMMFrameInfo(InkView points);
std::unique_ptr<FrameInfo> createLSTMFrameInfo(InkView points);

namespace decoder {

// The range of `frames` points from pair `start` on, with the stroke end that follows them.
MappedRange GetActualEndPoint(InkView points, int start, int frames);

void AdjustBoundary(InkView points, HwrCharHyp& current, HwrCharHyp& previous);

// Turns the nodes' times into pair indices. False without a stroke end or with more than 512, or
// when a node lies beyond the points.
bool MapLatticeFramesToPoints(InkView points, LatticeCPP& lattice);

}  // namespace decoder
}  // namespace HWR

// The cut decisions of normal writing. A block grows from its first stroke; the language's join
// test is asked about each of the next fourteen strokes until it closes the block. A stroke that is
// passed over is taken in when a later one joins, and otherwise starts a later block.
#pragma once

#include <algorithm>
#include <vector>

#include "cjk/recog/presegment/cuts.h"
#include "core/stroke_info.h"

namespace HWR::cjk::presegment {

enum class Verdict { kGoOn, kClose };

// The state of the scan as the rules see it. All boxes are adjusted boxes.
struct Block {
  static constexpr int kWindow = 15;  // strokes, the first included

  StrokeRecords strokes;
  LineSizes sizes;
  int coreHeight = 0;

  int first = 0;    // the block's first stroke
  int last = 0;     // the last one that joined; the candidate itself, once it has
  int current = 0;  // the candidate
  RectHcr box;      // from the first stroke to the last joined, never with the candidate
  RectHcr scanBox;  // from the first stroke to the one before the candidate

  int StrokeNum() const { return static_cast<int>(strokes.size()); }
  int WindowEnd() const { return std::min(first + kWindow, StrokeNum()); }
  bool HasJoined() const { return last == current; }

  const stStrokeInfoHcr& Candidate() const { return strokes[current]; }
  const stStrokeInfoHcr& Previous() const { return strokes[current - 1]; }
  const stStrokeInfoHcr& First() const { return strokes[first]; }
  const stStrokeInfoHcr& Last() const { return strokes[last]; }
  const RectHcr& CandidateBox() const { return Candidate().adjBox; }

  // Null behind the line's last stroke.
  const stStrokeInfoHcr* Ahead(int distance) const {
    return current + distance < StrokeNum() ? &strokes[current + distance] : nullptr;
  }
  bool AnyOfNextThree(auto test) const {
    const StrokeRecords rest = strokes.subspan(current + 1);
    return std::ranges::any_of(rest.first(std::min<size_t>(rest.size(), 3)), test);
  }
};

using Rule = bool (*)(const Block&);

class BlockScan;
using JoinTest = Verdict (*)(BlockScan&);

class BlockScan : public Block {
 public:
  BlockScan(StrokeRecords line, const SegParam& seg, int lineCoreHeight, Cuts& cuts)
      : Block{.strokes = line, .sizes = LineSizes(seg), .coreHeight = lineCoreHeight},
        cuts_(cuts),
        delayed_(line.size()) {}

  void Run(int language);
  // One block, from this stroke until the test closes it or the window ends.
  void Grow(int start, JoinTest joinTest);

  // By stroke: it was written after strokes that lie to its right.
  const std::vector<bool>& Delayed() const { return delayed_; }
  Cut CutAfter(int stroke) const { return cuts_[stroke]; }

  // The candidate joins, and the cuts from stroke `from` up to it are taken back.
  void JoinFrom(int from);
  void Join() { JoinFrom(last); }
  // The strokes that were passed over stay apart.
  void JoinPreviousOnly() { JoinFrom(current - 1); }
  void MarkDelayed(int stroke) { delayed_[stroke] = true; }

  // A cut before the candidate; the next block starts behind the last joined stroke.
  Verdict Close();
  // A cut behind `stroke`, where the next block starts.
  Verdict CloseAfter(int stroke);
  Verdict CloseAsDelayed();
  // Cuts on both sides of the candidate; the next block starts at `resume`.
  Verdict CloseAlone(int resume);

  // Kept by the simplified Chinese test alone.
  std::vector<RectHcr> closedBoxes;

 private:
  Cuts& cuts_;
  std::vector<bool> delayed_;
};

Verdict JoinTestChn(BlockScan& scan);
Verdict JoinTestChnT(BlockScan& scan);
Verdict JoinTestJpn(BlockScan& scan);
Verdict JoinTestKor(BlockScan& scan);

// The stages of those tests that the symbol finder's grouping uses too.
bool IsCommaOrRing(const Block& b);
Verdict CloseAloneChnT(BlockScan& scan);
Verdict EndTestsChnT(BlockScan& scan);
bool JoinJapanese(BlockScan& scan);
Verdict EndTestsJpn(BlockScan& scan);

// For a last stroke that starts a block, and so meets no test.
bool IsKoreanAfterthought(StrokeRecords strokes);

}  // namespace HWR::cjk::presegment

/*
 * Converts frame counts, which leave out marks, into ranges of pairs, which include them. For a
 * lattice the node times become pair indices first, and in the HMM case word boundaries near a
 * mark are moved just behind it. The characters of a sentence then take consecutive ranges, each
 * from where the one before left the cursor. Last, boundaries between neighbouring characters move
 * to a close mark. Both kinds of mapper count through GetActualEndPoint(), so they treat marks
 * alike.
 */
#include "eur/decoder/result/frame_info.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace HWR {

using decoder::LatticeArc;
using decoder::LatticeNode;

namespace {

constexpr size_t kMaxMappedStrokes = 512;

bool IsMarkAt(InkView points, int index) {
  return index >= 0 && index < std::ssize(points) && IsMark(points[index]);
}

bool IsPointAt(InkView points, int index) {
  return index >= 0 && index < std::ssize(points) && !IsMark(points[index]);
}

// How far a boundary may move into a character of this length.
int SnapWindow(int length) { return length <= 5 ? length - 2 : 3; }

void SetRun(InkView points, HwrCharHyp& character) {
  character.runCount = 1;
  character.runStart[0] = points.data() + character.range.start;
  character.runPts[0] = character.range.end - character.range.start;
}

void TakeFrames(InkView points, HwrCharHyp& character, int frames, int& cursor) {
  character.range = decoder::GetActualEndPoint(points, cursor, frames);
  character.strokeCount = 1;
  SetRun(points, character);
  cursor = character.range.end;
}

// On either side it is the arcs' last characters that count, and that change.
int SnapWindow(std::span<LatticeArc* const> arcs) {
  // The shortest character sets the window, because every arc on that side has to give up the same
  // number of frames. With two frames or fewer the window is 0 or less, and the search for a mark
  // finds nothing.
  int shortest = 2048;
  for (const LatticeArc* arc : arcs) {
    if (!arc->characters.empty()) shortest = std::min(shortest, arc->characters.back().frames);
  }
  return SnapWindow(shortest);
}

void Lengthen(std::span<LatticeArc* const> arcs, int frames) {
  for (LatticeArc* arc : arcs) {
    if (!arc->characters.empty()) arc->characters.back().frames += frames;
  }
}

std::optional<int> FirstMarkWithin(InkView points, int first, int last) {
  for (int index = first; index <= last; ++index) {
    if (IsMarkAt(points, index)) return index;
  }
  return std::nullopt;
}

void SnapToPenUp(InkView points, LatticeNode& node) {
  const int at = node.time;
  if (IsMarkAt(points, at - 1) || IsMarkAt(points, at)) return;
  // The scan runs upwards, so on the left the farthest mark in the window is taken and on the
  // right the nearest. The right side is tried only when the left has none.
  auto mark = FirstMarkWithin(points, at - SnapWindow(node.entering), at);
  if (!mark) mark = FirstMarkWithin(points, at, at + SnapWindow(node.leaving));
  if (!mark) return;

  // With a node at 20 and a mark at 18 the node moves to 19: entering arcs lose one frame and
  // leaving arcs gain it, so a path through the node keeps its sum of frames.
  node.time = *mark + 1;
  Lengthen(node.entering, node.time - at);
  Lengthen(node.leaving, at - node.time);
}

}  // namespace

MappedRange decoder::GetActualEndPoint(InkView points, int start, int frames) {
  MappedRange range{.start = start, .end = start};
  // Without frames the range is empty, or holds just the mark at its start.
  if (frames <= 0) {
    if (IsMarkAt(points, start)) ++range.end;
    return range;
  }

  const auto hasMore = [&] {
    return range.end < std::ssize(points) && !IsInkEnd(points[range.end]);
  };
  for (; frames > 0 && hasMore(); ++range.end) {
    if (!IsMark(points[range.end])) {
      --frames;
      continue;
    }
    if (range.firstMark == MappedRange::kNoMark) range.firstMark = range.end;
    range.lastMark = range.end;
  }
  // A mark right behind the last point joins the range but is not recorded, as firstMark and
  // lastMark name marks between points. For point, point, mark, point, point, mark, three frames
  // from 0 give the end 4, and four give 6; firstMark is 2 in both cases.
  if (hasMore() && IsMark(points[range.end])) ++range.end;
  return range;
}

void decoder::AdjustBoundary(InkView points, HwrCharHyp& current, HwrCharHyp& previous) {
  const int boundary = current.range.start;
  const bool cutsStroke = boundary == previous.range.end && previous.runPts[0] > 0 &&
                          IsPointAt(points, boundary - 1) && IsPointAt(points, boundary);
  if (!cutsStroke) return;

  const int before = previous.range.lastMark;
  const int after = current.range.firstMark;
  // The comparison is strict, so a character of three pairs or fewer never gives any up. kNoMark
  // fails the test before it.
  const bool mayMoveLeft = before > 0 && boundary - before < SnapWindow(previous.runPts[0]);
  const bool mayMoveRight = after > 0 && after - boundary < SnapWindow(current.runPts[0]);
  if (!mayMoveLeft && !mayMoveRight) return;

  // The nearer mark wins, and the right one on a tie. With the boundary at 20, marks at 18 and 22
  // and more than five pairs in both characters, it moves to 23, and the mark stays with the
  // earlier character.
  const bool movesRight = mayMoveRight && (!mayMoveLeft || after - boundary <= boundary - before);
  previous.range.end = current.range.start = (movesRight ? after : before) + 1;
  SetRun(points, previous);
  SetRun(points, current);
}

bool decoder::MapLatticeFramesToPoints(InkView points, LatticeCPP& lattice) {
  std::vector<int> framesBeforeMark;
  int frames = 0;
  for (const Point pair : points) {
    if (IsInkEnd(pair)) break;
    if (IsMark(pair)) {
      framesBeforeMark.push_back(frames);
    } else {
      ++frames;
    }
  }
  if (framesBeforeMark.empty() || framesBeforeMark.size() > kMaxMappedStrokes) return false;

  for (LatticeNode* node : lattice.GetLatNodes()) {
    // Counts the marks that have at most node->time points before them, so a time at the end of a
    // stroke lands behind its mark. Strokes of three and two points give the list 3, 5: time 2
    // stays 2, 3 becomes 4 and 5 becomes 7.
    const auto marks =
        std::ranges::upper_bound(framesBeforeMark, node->time) - framesBeforeMark.begin();
    if (node->time + marks > std::ssize(points)) return false;
    // The shift is made in place, so a second call would add the marks again.
    node->time += static_cast<int>(marks);
  }
  return true;
}

void FrameInfo::updateSentenceInfo(HwrSentRst& result, const HwrSentHyp& sentence) const {
  HwrCharHyp* previous = nullptr;
  for (const HwrWordHyp& word : sentence.words) {
    for (const int slot : word.charIdx) {
      HwrCharHyp& current = result.chars[slot];
      // Neighbours are paired across word borders too. Going in text order, each step sees the
      // length that the step before left.
      if (previous) decoder::AdjustBoundary(points_, current, *previous);
      previous = &current;
    }
  }
}

void HMMFrameInfo::updateCharInfo(HwrCharHyp& character, int frames, int /*blankFrames*/,
                                  int /*charFrames*/, int& cursor) const {
  TakeFrames(Points(), character, frames, cursor);
  character.coreStart = character.range.start;
  character.coreEnd = character.range.end;
}

bool HMMFrameInfo::updateLatticeInfo(LatticeCPP& lattice) const {
  if (!decoder::MapLatticeFramesToPoints(Points(), lattice)) return false;
  // The nodes on both sides of the sentence start stay, and so does the final one.
  for (size_t i = 2; i + 1 < lattice.GetLatNodeCount(); ++i) {
    SnapToPenUp(Points(), lattice.GetLatNode(i));
  }
  return true;
}

void LSTMFrameInfo::updateCharInfo(HwrCharHyp& character, int frames, int blankFrames,
                                   int charFrames, int& cursor) const {
  TakeFrames(Points(), character, frames, cursor);
  // With 10 frames from pair 0, 3 of them blank and 4 of the character, and no marks, the range is
  // 0 to 10 and the core 3 to 7.
  character.coreStart =
      decoder::GetActualEndPoint(Points(), character.range.start, blankFrames).end;
  character.coreEnd = decoder::GetActualEndPoint(Points(), character.coreStart, charFrames).end;
}

std::unique_ptr<FrameInfo> createHMMFrameInfo(InkView points) {
  return std::make_unique<HMMFrameInfo>(points);
}

std::unique_ptr<FrameInfo> createLSTMFrameInfo(InkView points) {
  return std::make_unique<LSTMFrameInfo>(points);
}

}  // namespace HWR

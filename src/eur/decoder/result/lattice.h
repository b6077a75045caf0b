// The word graph of one utterance: a node is a word end at some time, an arc a word. The search
// calls Resize() and fills the records; the n-best extraction sorts, checks and reads them.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace HWR {

namespace decoder {

struct LatticeChar {
  static constexpr uint16_t kFiller = 0xFFFF;  // takes up the time of an arc without characters

  uint16_t model = kFiller;
  char16_t code = kFiller;
  int32_t frames = 0;  // signed: snapping a boundary to a pen-up may take more than there are
  uint16_t segments = 0;
  float score = 0;  // gained since the character before
  int32_t blankFrames = 0;
  int32_t charFrames = 0;
};

struct LatticeArc;

struct LatticeNode {
  int serial = 0;   // the order of creation, which breaks ties
  int number = -1;  // the place after sorting
  int32_t treeNode = -1;
  int32_t type = 0;
  int32_t time = 0;  // in frames of the ink
  uint16_t segment = 0;
  std::vector<LatticeArc*> entering;
  std::vector<LatticeArc*> leaving;

  // Working values of the n-best extraction.
  float forward = 0;
  float backward = 0;
};

struct LatticeArc {
  int serial = 0;
  LatticeNode* start = nullptr;
  LatticeNode* end = nullptr;
  float acousticScore = 0;  // both without their scales
  float lmScore = 0;
  std::vector<LatticeChar> characters;

  // Working values of the n-best extraction.
  float weight = 0;
  float consensusPosterior = 0;
  float posterior = 0;

  void Connect(LatticeNode& from, LatticeNode& to) {
    start = &from;
    end = &to;
    from.leaving.push_back(this);
    to.entering.push_back(this);
  }
};

}  // namespace decoder

class LatticeCPP {
 public:
  LatticeCPP() = default;
  LatticeCPP(const LatticeCPP&) = delete;
  LatticeCPP& operator=(const LatticeCPP&) = delete;

  // Only ever grows; records stay where they are. Every arc must be connected before sorting.
  void Resize(size_t arcCount, size_t nodeCount);
  void ClearLattice();  // keeps the scales
  bool IsEmpty() const { return nodes_.empty() || arcs_.empty(); }

  // The start first, final nodes last, the others by time.
  void SortLatticeNodes();
  void SortLatticeArcs();
  void SortLattice();

  // Whether each arc's characters last as long as the arc. One that has none gets a filler.
  bool CheckLatAlign();

  void SetLatHdrAcScale(float scale) { acousticScale_ = scale; }
  void SetLatHdrLmScale(float scale) { lmScale_ = scale; }
  void SetLatHdrWdPenalty(float penalty) { wordPenalty_ = penalty; }
  float GetLatHdrAcScale() const { return acousticScale_; }
  float GetAcousticScale() const { return acousticScale_; }
  float GetLMScale() const { return lmScale_; }
  float GetWordPenalty() const { return wordPenalty_; }

  size_t GetLatNodeCount() const { return nodes_.size(); }
  decoder::LatticeNode& GetLatNode(size_t index) { return *nodes_[index]; }
  std::span<decoder::LatticeNode* const> GetLatNodes() { return nodes_; }
  size_t GetArcCount() const { return arcs_.size(); }
  decoder::LatticeArc& GetArc(size_t index) { return *arcs_[index]; }
  std::span<decoder::LatticeArc* const> GetArcs() { return arcs_; }

 private:
  std::deque<decoder::LatticeNode> nodeRecords_;
  std::deque<decoder::LatticeArc> arcRecords_;
  std::vector<decoder::LatticeNode*> nodes_;
  std::vector<decoder::LatticeArc*> arcs_;
  float acousticScale_ = 0;
  float lmScale_ = 0;
  float wordPenalty_ = 0;
};

}  // namespace HWR

/*
 * Owns the records of the word graph and brings them into a repeatable order. The records live in
 * deques and are reached through vectors of pointers. Sorting rearranges only those pointers, so
 * the links between nodes and arcs stay valid.
 */
#include "eur/decoder/result/lattice.h"

#include <algorithm>
#include <compare>
#include <tuple>

namespace HWR {

using decoder::LatticeArc;
using decoder::LatticeNode;

namespace {

template <typename Record>
void Grow(std::deque<Record>& records, std::vector<Record*>& order, size_t count) {
  order.reserve(count);
  while (order.size() < count) {
    // A deque does not move its elements when it grows at the end, so pointers from an earlier
    // call still hold.
    order.push_back(&records.emplace_back(Record{.serial = static_cast<int>(order.size())}));
  }
}

auto NodeOrder(const LatticeNode* node) {
  enum Place { kStart, kInner, kFinal };
  // A node without entering arcs counts as a start, whatever its time.
  const Place place = node->entering.empty() ? kStart : node->leaving.empty() ? kFinal : kInner;
  return std::tuple(place, node->time, node->treeNode, node->type);
}

bool ArcPrecedes(const LatticeArc* a, const LatticeArc* b) {
  const auto place = [](const LatticeArc* arc) {
    return std::tuple(arc->end->time, arc->start->time, arc->end->treeNode, arc->end->type);
  };
  if (place(a) != place(b)) return place(a) < place(b);
  // weak_order() gives a NaN a place too.
  const auto byScore =
      std::weak_order(a->acousticScore + a->lmScore, b->acousticScore + b->lmScore);
  // Serials differ, so equal scores still give one definite order and an unstable sort will do.
  return std::is_neq(byScore) ? std::is_lt(byScore) : a->serial < b->serial;
}

}  // namespace

void LatticeCPP::Resize(size_t arcCount, size_t nodeCount) {
  Grow(arcRecords_, arcs_, arcCount);
  Grow(nodeRecords_, nodes_, nodeCount);
}

void LatticeCPP::ClearLattice() {
  arcs_.clear();
  nodes_.clear();
  arcRecords_.clear();
  nodeRecords_.clear();
}

void LatticeCPP::SortLatticeNodes() {
  std::ranges::stable_sort(nodes_, {}, NodeOrder);
  int number = 0;
  for (LatticeNode* node : nodes_) node->number = number++;
}

void LatticeCPP::SortLatticeArcs() { std::ranges::sort(arcs_, ArcPrecedes); }

void LatticeCPP::SortLattice() {
  SortLatticeNodes();
  SortLatticeArcs();
}

bool LatticeCPP::CheckLatAlign() {
  for (LatticeArc* arc : arcs_) {
    const int32_t duration = arc->end->time - arc->start->time;
    // The filler gets the arc's whole duration, so such an arc passes the test below.
    if (arc->characters.empty()) arc->characters.push_back({.frames = duration});
    int64_t frames = 0;
    for (const decoder::LatticeChar& character : arc->characters) frames += character.frames;
    // An arc from time 10 to 25 passes with characters of 7 and 8 frames. The first mismatch ends
    // the check, and later arcs may then still lack their filler.
    if (frames != duration) return false;
  }
  return true;
}

}  // namespace HWR

// The ways to read one path as a sequence of words. Column c holds the best readings of the first c
// slots, each as its last word and a link to what came before.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "cjk/common/post_line.h"
#include "cjk/lm/dictionary/dict_lib.h"
#include "cjk/lm/search/ranked_list.h"
#include "cjk/lm/search/scoring.h"

namespace HWR {
namespace lm {

inline constexpr int kMaxNodeLength = 8;
inline constexpr int kMaxWordsPerSpan = 20;

}  // namespace lm

struct stCandWordNodeInfo {
  int64_t score = 0;  // lower is better
  int64_t recognitionSum = 0;
  int64_t languageSum = 0;
  int32_t wordIndex = 0;
  uint8_t length = 0;                               // in slots; 0 only at the start
  uint8_t back = 0;                                 // in the column where this word starts
  std::array<uint8_t, lm::kMaxNodeLength> ranks{};  // the candidate taken from each of its slots
};

using stCandWordPath = lm::RankedList<stCandWordNodeInfo, lm::kBeamWidth>;

namespace lm {

using Slots = std::span<const stTemplateInfoHcr>;

// A node, and the first of its slots.
struct PlacedWord {
  stCandWordNodeInfo* node;
  int start;
};

class WordLattice {
 public:
  // Only the start node is there. The path must outlive the lattice.
  explicit WordLattice(const stWordPathHcr& path);

  stCandWordPath& operator[](int column) { return columns_[column]; }
  stCandWordPath& Final() { return columns_.back(); }

  // Calls `addWords(end, sinceSpace)` for each column in turn, but passes spaces itself.
  template <typename AddWords>
  void Build(AddWords addWords) {
    int lastSpace = 0;
    for (int end = 1; end <= std::ssize(slots_); ++end) {
      if (IsSpace(slots_[end - 1])) {
        ExtendSpaceNode(end);
        lastSpace = end;
      } else {
        addWords(end, end - lastSpace);
      }
    }
  }

  // The words that lead to a node of the final column, in text order.
  std::vector<PlacedWord> GetBackPath(stCandWordNodeInfo& last);
  // Their text, below kMaxPathChars units. Words of several characters are marked as the user's.
  cjk::LineString GetPathCand(stCandWordNodeInfo& last);

 private:
  void ExtendSpaceNode(int column);

  Slots slots_;
  std::vector<stCandWordPath> columns_;
};

// A node that extends `from`, the node `back` of its column; its scores are left to the caller.
stCandWordNodeInfo NodeAfter(const stCandWordNodeInfo& from, int back, const SpeltWord& word,
                             size_t length);

// Each candidate of a slot as a word of its own.
std::vector<SpeltWord> SingleCharacterWords(const stTemplateInfoHcr& slot);

// The paths of a line share most of their slots, so each run of candidates is searched once.
class SpanCache {
 public:
  template <typename Search>
  const std::vector<SpeltWord>& WordsOf(Slots slots, Search search) {
    std::array<std::u16string_view, kMaxNodeLength> codes;
    std::u16string key;
    for (size_t index = 0; index < slots.size(); ++index) {
      codes[index] = slots[index].Codes();
      key.append(1, static_cast<char16_t>(codes[index].size())).append(codes[index]);
    }
    const auto [entry, isNew] = words_.try_emplace(std::move(key));
    if (isNew) entry->second = search(SlotCodes(codes).first(slots.size()));
    return entry->second;
  }

 private:
  std::map<std::u16string, std::vector<SpeltWord>> words_;
};

}  // namespace lm
}  // namespace HWR

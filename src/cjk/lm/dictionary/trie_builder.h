// Lays a word list out as WordTrie reads it. All inline, since the database tools use it too.
#pragma once

#include <algorithm>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "cjk/lm/dictionary/word_trie.h"
#include "core/byte_writer.h"

namespace HWR::lm {

// The stored order, and so the order of word numbers: unit by unit, past any 0 unit.
inline bool PrecedesInTrie(std::u16string_view a, std::u16string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

class TrieBuilder {
 public:
  // Words must not be empty, and must come in the stored order.
  void Add(std::u16string_view word) {
    const int length = static_cast<int>(word.size());
    const bool opensGroup = length > longest_;
    if (groups_.empty()) {
      shortest_ = length;
      longest_ = length - 1;
    }
    for (; longest_ < length; ++longest_) groups_.push_back({.firstNode = nodes_.size()});

    if (opensGroup || (length > 1 && word.front() != nodes_.back().firstChar)) {
      nodes_.push_back({.firstChar = word.front(), .position = pool_.size()});
      ++groups_.back().nodeCount;
    }
    ++nodes_.back().wordCount;
    pool_ += word.substr(length - RecordWidth(length));
    ++wordCount_;
  }

  size_t WordCount() const { return wordCount_; }

  TrieShape Shape() const {
    return {shortest_, longest_, static_cast<int32_t>(nodes_.size()),
            static_cast<int32_t>(pool_.size())};
  }

  // Whether every count fits the field that stores it.
  bool IsStorable() const {
    return nodes_.size() <= INT16_MAX && StoredSize() <= INT32_MAX / 2 &&
           std::ranges::all_of(nodes_,
                               [](const Node& node) { return node.wordCount <= UINT16_MAX; });
  }

  size_t StoredSize() const {
    const auto aligned = [](size_t units) { return 2 * (units + units % 2); };
    return 4 * groups_.size() + 2 * aligned(nodes_.size()) + 4 * nodes_.size() +
           aligned(pool_.size());
  }

  // From the length index to the aligned end of the pool. An 8-bit image keeps the low bytes.
  template <typename Unit = char16_t>
  void Write(ByteWriter& out) const {
    for (const Group& group : groups_) out.U16(group.firstNode).U16(group.nodeCount);
    for (const Node& node : nodes_) out.Write(static_cast<Unit>(node.firstChar));
    out.Align(kImageAlignment);
    for (const Node& node : nodes_) out.U16(node.wordCount);
    out.Align(kImageAlignment);
    for (const Node& node : nodes_) out.U32(node.position);
    for (const char16_t unit : pool_) out.Write(static_cast<Unit>(unit));
    out.Align(kImageAlignment);
  }

 private:
  struct Group {
    size_t firstNode = 0;
    size_t nodeCount = 0;
  };
  struct Node {
    char16_t firstChar = 0;
    size_t wordCount = 0;
    size_t position = 0;
  };

  int shortest_ = 0;
  int longest_ = 0;
  size_t wordCount_ = 0;
  std::vector<Group> groups_;
  std::vector<Node> nodes_;
  std::u16string pool_;
};

}  // namespace HWR::lm

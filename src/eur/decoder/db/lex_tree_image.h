// Writes a lexical-tree component. User vocabularies and the database tools share it; it is all
// inline because the tools link against nothing of the decoder.
#pragma once

#include <optional>
#include <vector>

#include "eur/decoder/db/lex_tree.h"

namespace HWR::decoder {

struct TreeNode {
  uint8_t modelByte = kPassThroughNode;
  std::vector<int> successors;      // at most 255
  std::optional<bool> allCapitals;  // the mark, with its value
};

struct TreeLayout {
  std::vector<TreeNode> nodes;
  std::vector<uint8_t> lmIds;      // of the word-end nodes; the root is the node after them
  std::vector<uint8_t> lookAhead;  // of the nodes from the root on
  int sentenceStart = 0;
  int sentenceEnd = 1;
  int collector = 0;
  NodeRange rexNodes{1, 1};
  int laterFirstCharacterCount = 0;  // they follow the look-ahead nodes
  uint8_t defaultLmId = 0;
  uint8_t defaultScore = 0;

  int Root() const { return static_cast<int>(lmIds.size()); }
};

struct PackedNodes {
  std::vector<uint32_t> words;
  std::vector<uint32_t> lists;
};

// Neighbours with the same successors share one list.
inline PackedNodes PackNodes(std::span<const TreeNode> nodes) {
  PackedNodes packed;
  const std::vector<int>* lastList = nullptr;
  for (const TreeNode& node : nodes) {
    const std::vector<int>& next = node.successors;
    uint32_t word = node.modelByte;
    if (node.allCapitals) word |= NodeWord::kAllCapitals;
    if (node.allCapitals == true) word |= NodeWord::kAllCapitalsValue;

    size_t field = next.empty() ? 0 : next.front();
    if (next.size() <= 1) {
      word |= NodeWord::kSingleSuccessor;
    } else {
      if (!lastList || *lastList != next) {
        packed.lists.insert(packed.lists.end(), next.begin(), next.end());
        lastList = &next;
      }
      field = packed.lists.size() - next.size();
      packed.lists[field] |= static_cast<uint32_t>(next.size()) << kListLengthShift;
    }
    packed.words.push_back(word | static_cast<uint32_t>(field) << NodeWord::kSuccessorShift);
  }
  return packed;
}

// The count, the offset and the bytes of a look-ahead table.
inline void WriteLookAheadTable(ByteWriter& out, std::span<const uint8_t> bytes) {
  out.U32(bytes.size());
  out.Write<uint64_t>(out.Size() + sizeof(uint64_t)).Array(bytes).Align(4);
}

enum class LookAheadPlace { kEmbedded, kOwnComponent };

inline Image LexTreeComponent(const TreeLayout& tree, LookAheadPlace place) {
  const PackedNodes packed = PackNodes(tree.nodes);
  const size_t lookAheadEnd = tree.Root() + tree.lookAhead.size();

  ByteWriter out = StartComponent(ComponentID::kLexTree);
  out.I32(tree.sentenceStart).I32(tree.sentenceEnd).I32(tree.Root()).I32(tree.collector);
  out.I32(tree.rexNodes.begin).I32(tree.rexNodes.end).Zeros(8);
  out.U32(lookAheadEnd).U32(lookAheadEnd + tree.laterFirstCharacterCount);
  out.U32(tree.nodes.size()).I32(tree.Root()).U32(tree.defaultLmId).U32(tree.defaultScore).Zeros(4);

  size_t nextOffset = out.Size();
  out.Zeros(4 * sizeof(uint64_t));
  const auto section = [&]() -> ByteWriter& {
    out.Patch<uint64_t>(nextOffset, out.Size());
    nextOffset += sizeof(uint64_t);
    return out;
  };
  section().Array(packed.words);
  section().Array(packed.lists);
  section().Array(tree.lmIds).Align(4);
  if (place == LookAheadPlace::kEmbedded) {
    WriteLookAheadTable(section().U32(VersionAndId(ComponentID::kLookAhead)), tree.lookAhead);
  }
  return FinishComponent(out);
}

}  // namespace HWR::decoder

// The lexicon as a graph of character models. Nodes below the root end a word and carry its score
// and LM id; the others are characters or structure, by their model byte.
#pragma once

#include <optional>
#include <ranges>
#include <span>
#include <string_view>

#include "core/byte_reader.h"
#include "eur/decoder/db/db_format.h"

namespace HWR {

class AMBase;

namespace decoder {

struct NodeRange {
  int begin = 0;
  int end = 0;  // not included

  constexpr bool Contains(int node) const { return begin <= node && node < end; }
};

// What the ids in a tree must stay below.
struct TreeLimits {
  int modelCount = kMaxModels;
  int lmIdCount = 256;
};

}  // namespace decoder

// A view of a tree component. Of a tree that LoadLexTreeApkBin() gave, it is known that:
//  - every node that it names exists, and every model and LM id is within the limits;
//  - the sentence nodes lie below the root, and the root is not above wordEndCount;
//  - root and collector are two nodes, neither a character nor a word end;
//  - every cycle passes a character or the collector, and every path from root to collector passes
//    a character.
struct DBLexTree {
  int sentenceStart = 0;
  int sentenceEnd = 0;
  int root = 0;
  int collector = 0;
  int wordEndCount = 0;                     // the nodes below it have an LM id
  decoder::NodeRange rexNodes;              // spell words that are not in the lexicon
  decoder::NodeRange lookAheadNodes;        // begins at wordEndCount
  decoder::NodeRange firstCharacters;       // of words
  decoder::NodeRange laterFirstCharacters;  // of the later words of phrases
  uint32_t defaultLmId = 0;                 // for user words
  uint8_t defaultScore = 0;                 // likewise

  PackedArray<uint32_t> nodes;
  PackedArray<uint32_t> successorLists;
  PackedArray<uint8_t> lmIds;
  PackedArray<uint8_t> lookAhead;

  int NodeCount() const { return static_cast<int>(nodes.size()); }
  decoder::NodeWord Node(int node) const { return {nodes[node]}; }
  uint8_t ModelByte(int node) const { return Node(node).ModelByte(); }
  uint8_t LmId(int node) const { return lmIds[node]; }
  uint8_t LookAheadByte(int node) const { return lookAhead[node - lookAheadNodes.begin]; }

  bool IsWordEnd(int node) const { return node < root; }
  bool IsCharacter(int node) const {
    return node >= root && ModelByte(node) < decoder::kJunctionNode;
  }
  bool BeginsWord(int node) const {
    return firstCharacters.Contains(node) || laterFirstCharacters.Contains(node);
  }

  // A range of node numbers in stored order, never empty: a dead end is stored as leading to 0.
  auto Successors(int node) const {
    const decoder::NodeWord word = Node(node);
    const bool single = word.HasSingleSuccessor();
    const int at = word.SuccessorField();
    const auto words =
        single ? nodes.subspan(node, 1)
               : successorLists.subspan(at, successorLists[at] >> decoder::kListLengthShift);
    const int shift = single ? decoder::NodeWord::kSuccessorShift : 0;
    return std::views::iota(0, static_cast<int>(words.size())) |
           std::views::transform([words, shift](int i) {
             return static_cast<int>((words[i] >> shift) & decoder::kListedNodeMask);
           });
  }
};

// The bytes of a look-ahead component.
std::optional<PackedArray<uint8_t>> LoadFromBuffer(Bytes lookAheadComponent);

// `sharedLookAhead` serves a tree that embeds no table of its own.
std::optional<DBLexTree> LoadLexTreeApkBin(Bytes component, PackedArray<uint8_t> sharedLookAhead,
                                           decoder::TreeLimits limits);

// 1 when the word that ends at this node was spelt outside the lexicon, 2 when there is no node,
// else 0.
int GetPronType(const DBLexTree& tree, int node);

namespace decoder {

struct LexiconMatch {
  std::vector<int> path;  // a node for each leading character that the tree can spell
  bool isWord = false;    // all were matched, and a word ends there

  int FailPosition() const { return static_cast<int>(path.size()); }
};

// Walks from the root, comparing character codes exactly.
LexiconMatch MatchWord(const DBLexTree& tree, const AMBase& models, std::u16string_view word);
LexiconMatch MatchModels(const DBLexTree& tree, std::span<const uint8_t> modelIds);

}  // namespace decoder
}  // namespace HWR

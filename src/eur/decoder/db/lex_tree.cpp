#include "eur/decoder/db/lex_tree.h"

#include <algorithm>

#include "core/numeric.h"
#include "eur/decoder/model/acoustic_model.h"

namespace HWR {

using decoder::NodeRange;

namespace {

// A count and an offset, with the reader at the count.
PackedArray<uint8_t> ReadLookAheadTable(ByteReader& in) {
  const int32_t count = in.I32();
  return in.Seek(in.I64()).Array<uint8_t>(count);
}

std::optional<DBLexTree> ReadTree(Bytes component, PackedArray<uint8_t> sharedLookAhead) {
  ByteReader in(component);
  in.Skip(decoder::kComponentHeaderSize);
  DBLexTree tree;
  tree.sentenceStart = in.I32();
  tree.sentenceEnd = in.I32();
  tree.root = in.I32();
  tree.collector = in.I32();
  tree.rexNodes = {in.I32(), in.I32()};
  in.Skip(8);  // room for the first-character range, which is computed
  tree.laterFirstCharacters = {in.I32(), in.I32()};
  const int32_t nodeCount = in.I32();
  tree.wordEndCount = in.I32();
  tree.defaultLmId = in.U32();
  tree.defaultScore = static_cast<uint8_t>(in.U32());
  const int64_t nodesAt = in.Skip(4).I64();
  const int64_t listsAt = in.I64();
  const int64_t lmIdsAt = in.I64();
  const int64_t lookAheadAt = in.I64();

  tree.nodes = in.Seek(nodesAt).Array<uint32_t>(nodeCount);
  tree.lmIds = in.Seek(lmIdsAt).Array<uint8_t>(tree.wordEndCount);
  // The lists have no count: they reach to the LM ids, when those follow.
  if (!in.Seek(listsAt).ok()) return std::nullopt;
  const int64_t listBytes = lmIdsAt >= listsAt ? lmIdsAt - listsAt : in.Remaining();
  tree.successorLists = in.Array<uint32_t>(listBytes / 4);
  tree.lookAhead =
      lookAheadAt == 0 ? sharedLookAhead : ReadLookAheadTable(in.Seek(lookAheadAt).Skip(4));

  const int64_t lookAheadEnd = int64_t{tree.wordEndCount} + std::ssize(tree.lookAhead);
  if (!in.ok() || lookAheadEnd > nodeCount || nodeCount > int64_t{decoder::kListedNodeMask}) {
    return std::nullopt;
  }
  tree.lookAheadNodes = {tree.wordEndCount, static_cast<int>(lookAheadEnd)};
  return tree;
}

bool HasSoundHeader(const DBLexTree& tree) {
  const auto fits = [&](NodeRange range) {
    return InRange(range.begin, 0, tree.NodeCount()) && InRange(range.end, 0, tree.NodeCount());
  };
  const auto isStructure = [&](int node) {
    return NodeRange{tree.root, tree.NodeCount()}.Contains(node) && !tree.IsCharacter(node);
  };
  const NodeRange wordEnds{0, tree.root};
  return wordEnds.Contains(tree.sentenceStart) && wordEnds.Contains(tree.sentenceEnd) &&
         tree.root <= tree.wordEndCount && isStructure(tree.root) && isStructure(tree.collector) &&
         tree.root != tree.collector && fits(tree.rexNodes) && fits(tree.laterFirstCharacters);
}

bool HasSoundSuccessors(const DBLexTree& tree, int node) {
  const decoder::NodeWord word = tree.Node(node);
  if (word.HasSingleSuccessor()) return word.SuccessorField() < tree.NodeCount();

  const size_t at = word.SuccessorField();
  const uint32_t head = tree.successorLists.ValueOrZero(word.SuccessorField());
  const size_t length = head >> decoder::kListLengthShift;
  if (length == 0 || at + length > tree.successorLists.size()) return false;
  for (size_t i = 0; i < length; ++i) {
    const uint32_t next = i == 0 ? head & decoder::kListedNodeMask : tree.successorLists[at + i];
    if (next >= tree.nodes.size()) return false;
  }
  return true;
}

bool HasSoundNodes(const DBLexTree& tree, decoder::TreeLimits limits) {
  for (int node = 0; node < tree.NodeCount(); ++node) {
    if (!HasSoundSuccessors(tree, node)) return false;
    if (tree.IsCharacter(node) && tree.ModelByte(node) >= limits.modelCount) return false;
    if (node < tree.wordEndCount && tree.LmId(node) >= limits.lmIdCount) return false;
  }
  return std::cmp_less(tree.defaultLmId, limits.lmIdCount);
}

// Only a character takes a frame, so a token could circle for ever among the other nodes, or make
// a word of nothing. Visits those nodes in topological order, which misses any that lie on a cycle.
bool EveryWordTakesTime(const DBLexTree& tree) {
  const auto passesOn = [&](int node) { return !tree.IsCharacter(node) && node != tree.collector; };
  std::vector<uint32_t> waitingFor(tree.NodeCount());
  int unvisited = 0;
  for (int node = 0; node < tree.NodeCount(); ++node) {
    if (!passesOn(node)) continue;
    ++unvisited;
    for (const int next : tree.Successors(node)) ++waitingFor[next];
  }

  std::vector<int> ready;
  for (int node = 0; node < tree.NodeCount(); ++node) {
    if (passesOn(node) && waitingFor[node] == 0) ready.push_back(node);
  }
  std::vector<bool> reachedFromRoot(tree.NodeCount());
  reachedFromRoot[tree.root] = true;
  for (; !ready.empty(); --unvisited) {
    const int node = ready.back();
    ready.pop_back();
    for (const int next : tree.Successors(node)) {
      if (reachedFromRoot[node]) reachedFromRoot[next] = true;
      if (--waitingFor[next] == 0 && passesOn(next)) ready.push_back(next);
    }
  }
  return unvisited == 0 && !reachedFromRoot[tree.collector];
}

// From the lowest to the highest character among the root's successors.
NodeRange FirstCharacters(const DBLexTree& tree) {
  NodeRange range{tree.NodeCount(), 0};
  for (const int node : tree.Successors(tree.root)) {
    if (tree.IsCharacter(node))
      range = {std::min(range.begin, node), std::max(range.end, node + 1)};
  }
  return range;
}

// In a walk a word-end node stands for the node that it leads to. When it has a list, that is the
// list's offset, which need not be a node at all.
int PastWordEnd(const DBLexTree& tree, int node) {
  return tree.IsWordEnd(node) ? tree.Node(node).SuccessorField() : node;
}

// A character that lists the collector among others spells on outside the lexicon, and ends no
// word.
bool EndsWord(const DBLexTree& tree, int node) {
  const bool single = tree.Node(node).HasSingleSuccessor();
  return std::ranges::any_of(tree.Successors(node), [&](int next) {
    return (single || tree.IsWordEnd(next)) && PastWordEnd(tree, next) == tree.collector;
  });
}

template <typename Symbols, typename SymbolOfModel>
decoder::LexiconMatch Match(const DBLexTree& tree, Symbols word, SymbolOfModel symbolOf) {
  const auto step = [&](int from, auto symbol) -> std::optional<int> {
    for (const int successor : tree.Successors(from)) {
      const int next = PastWordEnd(tree, successor);
      const bool isCharacter = next < tree.NodeCount() && tree.IsCharacter(next);
      if (isCharacter && symbolOf(tree.ModelByte(next)) == symbol) return next;
    }
    return std::nullopt;
  };

  decoder::LexiconMatch match;
  int node = tree.root;
  for (const auto symbol : word) {
    const auto next = step(node, symbol);
    if (!next) return match;
    node = *next;
    match.path.push_back(node);
  }
  match.isWord = tree.IsCharacter(node) && EndsWord(tree, node);
  return match;
}

}  // namespace

std::optional<PackedArray<uint8_t>> LoadFromBuffer(Bytes lookAheadComponent) {
  ByteReader in(lookAheadComponent);
  const auto table = ReadLookAheadTable(in.Skip(decoder::kComponentHeaderSize));
  return in.ok() ? std::optional(table) : std::nullopt;
}

std::optional<DBLexTree> LoadLexTreeApkBin(Bytes component, PackedArray<uint8_t> sharedLookAhead,
                                           decoder::TreeLimits limits) {
  auto tree = ReadTree(component, sharedLookAhead);
  if (!tree || !HasSoundHeader(*tree) || !HasSoundNodes(*tree, limits) ||
      !EveryWordTakesTime(*tree)) {
    return std::nullopt;
  }
  tree->firstCharacters = FirstCharacters(*tree);
  return tree;
}

int GetPronType(const DBLexTree& tree, int node) {
  if (node < 0) return 2;
  if (node > tree.wordEndCount || node >= tree.NodeCount()) return 0;
  return tree.rexNodes.Contains(tree.Node(node).SuccessorField()) ? 1 : 0;
}

decoder::LexiconMatch decoder::MatchWord(const DBLexTree& tree, const AMBase& models,
                                         std::u16string_view word) {
  return Match(tree, word, [&](uint8_t model) { return models.GetCodeById(model); });
}

decoder::LexiconMatch decoder::MatchModels(const DBLexTree& tree,
                                           std::span<const uint8_t> modelIds) {
  return Match(tree, modelIds, [](uint8_t model) { return model; });
}

}  // namespace HWR

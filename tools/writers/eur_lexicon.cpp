#include "writers/eur_lexicon.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>

#include "core/text.h"

namespace orla::tools {

using HWR::decoder::CharacterModel;
using HWR::decoder::TreeLayout;
using HWR::decoder::TreeNode;

namespace {

uint8_t ModelOf(const EurAlphabet& alphabet, char16_t code) {
  const auto id = std::ranges::find(alphabet, code, &CharacterModel::code) - alphabet.begin();
  if (id == std::ssize(alphabet) || id >= HWR::decoder::kJunctionNode) {
    throw std::invalid_argument("no model for character code " + std::to_string(code));
  }
  return static_cast<uint8_t>(id);
}

bool HasCapital(const EurAlphabet& alphabet, uint8_t model) {
  std::string capital = alphabet[model].name;
  capital.at(0) -= HWR::kCaseOffset;
  return std::ranges::find(alphabet, capital, &CharacterModel::name) != alphabet.end();
}

struct TrieNode {
  uint8_t model = 0;
  uint8_t bestScore = 0;  // of the words from here down
  std::optional<bool> allCapitals;
  std::optional<int> wordEnd;
  std::map<uint8_t, int> children;
};

// Node 0 is the root. Adds each word's end node to the tree.
std::vector<TrieNode> GrowTrie(const EurLexicon& lexicon, const EurAlphabet& alphabet,
                               TreeLayout& tree) {
  std::vector<TrieNode> trie{{HWR::decoder::kPassThroughNode, kZeroScoreIndex}};
  for (const LexiconWord& word : lexicon.words) {
    if (word.text.empty()) throw std::invalid_argument("a word is empty");
    const uint8_t score = QuantiseScore(word.logProbability);
    int node = 0;
    for (size_t i = 0; i < word.text.size(); ++i) {
      const uint8_t model = ModelOf(alphabet, word.text[i]);
      node = trie[node].children.try_emplace(model, trie.size()).first->second;
      if (node == std::ssize(trie)) trie.push_back({model});
      trie[node].bestScore = std::max(trie[node].bestScore, score);
      if (i == 1 && HasCapital(alphabet, model)) {
        trie[node].allCapitals = HasCapital(alphabet, ModelOf(alphabet, word.text.front()));
      }
    }
    if (trie[node].wordEnd) continue;
    trie[node].wordEnd = tree.Root();
    tree.nodes.push_back({score});
    tree.lmIds.push_back(word.lmId);
  }
  return trie;
}

// Breadth first, which keeps the first characters together.
void AppendTrie(std::span<const TrieNode> trie, bool withLookAhead, TreeLayout& tree) {
  std::vector<int> order{0};
  for (size_t i = 0; i < order.size(); ++i) {
    const TrieNode& from = trie[order[i]];
    TreeNode& node = tree.nodes.emplace_back(TreeNode{from.model, {}, from.allCapitals});
    for (const auto& [model, child] : from.children) {
      node.successors.push_back(tree.Root() + static_cast<int>(order.size()));
      order.push_back(child);
    }
    if (from.wordEnd) node.successors.push_back(*from.wordEnd);
    if (withLookAhead || i == 0) tree.lookAhead.push_back(from.bestScore);
  }
}

// A loop is entered through a word-end node, so that its strings never count as lexicon words.
void AppendLoop(const CharacterLoop& loop, const EurAlphabet& alphabet, int firstWordEnd,
                TreeLayout& tree) {
  std::vector<int> successors(loop.characters.size());
  std::iota(successors.begin(), successors.end(), static_cast<int>(tree.nodes.size()));
  successors.push_back(tree.collector);
  for (int i = 0; i < std::ssize(loop.characters); ++i) {
    tree.nodes[tree.Root()].successors.push_back(firstWordEnd + i);
    tree.nodes[firstWordEnd + i].successors = {successors[i]};
    tree.nodes.push_back({ModelOf(alphabet, loop.characters[i]), successors});
  }
}

bool FitsTheFormat(const TreeLayout& tree) {
  constexpr size_t kFieldLimit = size_t{1} << (32 - HWR::decoder::NodeWord::kSuccessorShift);
  const auto hasShortList = [](const TreeNode& node) { return node.successors.size() <= 255; };
  return std::ranges::all_of(tree.nodes, hasShortList) && tree.nodes.size() < kFieldLimit &&
         HWR::decoder::PackNodes(tree.nodes).lists.size() < kFieldLimit;
}

}  // namespace

TreeLayout BuildLexTree(const EurLexicon& lexicon, const EurAlphabet& alphabet) {
  TreeLayout tree{.nodes = {{kZeroScoreIndex}, {kZeroScoreIndex}},
                  .lmIds = {kLmIdStart, kLmIdEnd},
                  .defaultLmId = kLmIdWord,
                  .defaultScore = QuantiseScore(lexicon.userWordLogProbability)};
  const std::vector<TrieNode> trie = GrowTrie(lexicon, alphabet, tree);
  const int firstLoopWordEnd = tree.Root();
  for (const CharacterLoop& loop : lexicon.loops) {
    tree.nodes.insert(tree.nodes.end(), loop.characters.size(), {kZeroScoreIndex});
    tree.lmIds.insert(tree.lmIds.end(), loop.characters.size(), loop.lmId);
  }

  AppendTrie(trie, lexicon.lookAheadInTrie, tree);
  tree.rexNodes.begin = static_cast<int>(tree.nodes.size());
  tree.rexNodes.end = tree.collector = tree.rexNodes.begin + tree.Root() - firstLoopWordEnd;
  int loopWordEnd = firstLoopWordEnd;
  for (const CharacterLoop& loop : lexicon.loops) {
    AppendLoop(loop, alphabet, loopWordEnd, tree);
    loopWordEnd += static_cast<int>(loop.characters.size());
  }

  tree.nodes.push_back({HWR::decoder::kPassThroughNode, {tree.Root(), tree.sentenceEnd}});
  tree.nodes[tree.sentenceStart].successors = {tree.Root()};
  for (int wordEnd = tree.sentenceEnd + 1; wordEnd < firstLoopWordEnd; ++wordEnd) {
    tree.nodes[wordEnd].successors = {tree.collector};
  }
  if (tree.nodes[tree.Root()].successors.empty()) throw std::invalid_argument("nothing to spell");
  if (!FitsTheFormat(tree)) throw std::invalid_argument("the lexical tree is too large");
  return tree;
}

}  // namespace orla::tools

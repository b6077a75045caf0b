/*
 * Stores the readings of a path as nodes that hold only their last word and a link back, and
 * spells them out on demand. The link is an index into the column where that word starts, so a
 * column has to keep its order once later nodes point into it. GetPathCand follows the links
 * through GetBackPath, and NodeAfter makes the nodes that extend a reading.
 */
#include "cjk/lm/search/word_lattice.h"

namespace HWR::lm {

WordLattice::WordLattice(const stWordPathHcr& path)
    : slots_(path.chars), columns_(path.chars.size() + 1) {
  columns_.front().Insert({});
}

// A space costs nothing, and leaves the word before it as the context of the next.
void WordLattice::ExtendSpaceNode(int column) {
  columns_[column] = columns_[column - 1];
  uint8_t back = 0;
  for (stCandWordNodeInfo& node : columns_[column]) {
    node.length = 1;
    node.back = back++;
    node.ranks = {};
  }
}

std::vector<PlacedWord> WordLattice::GetBackPath(stCandWordNodeInfo& last) {
  std::vector<PlacedWord> words;
  int column = static_cast<int>(slots_.size());
  // A node of length 2 in column 5 starts at column 3, so its `back` is looked up there, after
  // `column` has been lowered.
  for (stCandWordNodeInfo* node = &last; column > 0; node = &columns_[column][node->back]) {
    column -= node->length;
    words.push_back({node, column});
  }
  std::ranges::reverse(words);
  return words;
}

cjk::LineString WordLattice::GetPathCand(stCandWordNodeInfo& last) {
  cjk::LineString string;
  for (const auto [node, start] : GetBackPath(last)) {
    // A word that would not fit is left out whole, but a shorter one behind it may still get in.
    if (string.text.size() + node->length >= cjk::kMaxPathChars) continue;
    for (int index = 0; index < node->length; ++index) {
      const char16_t code = slots_[start + index].codes[node->ranks[index]];
      string.userWord[string.text.size()] = node->length > 1;
      string.text += code != 0 ? code : u'.';
    }
  }
  return string;
}

stCandWordNodeInfo NodeAfter(const stCandWordNodeInfo& from, int back, const SpeltWord& word,
                             size_t length) {
  stCandWordNodeInfo node = from;
  node.wordIndex = word.index;
  node.length = static_cast<uint8_t>(length);
  node.back = static_cast<uint8_t>(back);
  std::copy_n(word.ranks.begin(), node.ranks.size(), node.ranks.begin());
  return node;
}

std::vector<SpeltWord> SingleCharacterWords(const stTemplateInfoHcr& slot) {
  std::vector<SpeltWord> words(slot.Count());
  for (size_t rank = 0; rank < words.size(); ++rank) {
    words[rank].ranks[0] = static_cast<uint8_t>(rank);
  }
  return words;
}

}  // namespace HWR::lm

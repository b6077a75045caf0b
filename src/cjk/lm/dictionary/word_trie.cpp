/*
 * Reads a stored trie and finds words in it by length, first unit and remaining units. Read binds
 * the arrays to the image and NumberWords checks that nodes and records fit together, so that
 * searches can index them directly. Find goes from length to group, from group to node and from
 * node to its records, which must be sorted for the halving searches to work.
 */
#include "cjk/lm/dictionary/word_trie.h"

#include "cjk/common/halving_search.h"
#include "core/numeric.h"

namespace HWR::lm {

template <typename Unit>
std::optional<WordTrie<Unit>> WordTrie<Unit>::Read(ByteReader& in, const TrieShape& shape) {
  if (!InRange(shape.shortest, 1, shape.longest)) return std::nullopt;
  WordTrie trie;
  trie.shape_ = shape;
  trie.groups_ = in.Array<LengthGroup>(shape.longest - shape.shortest + 1);
  trie.firstChars_ = in.Array<Unit>(shape.nodeCount);
  trie.recordCounts_ = in.Align(kImageAlignment).Array<uint16_t>(shape.nodeCount);
  trie.positions_ = in.Align(kImageAlignment).Array<uint32_t>(shape.nodeCount);
  trie.pool_ = in.Array<Unit>(shape.poolSize);
  // NumberWords indexes the arrays by their stated sizes, so it runs only once the reads have
  // succeeded.
  if (!in.Align(kImageAlignment).ok() || !trie.NumberWords()) return std::nullopt;
  return trie;
}

// False unless the groups' nodes follow each other, and their records fill the pool without a gap.
template <typename Unit>
bool WordTrie<Unit>::NumberWords() {
  firstNumbers_.resize(firstChars_.size());
  int node = 0;
  int64_t position = 0;
  for (size_t index = 0; index < groups_.size(); ++index) {
    const LengthGroup group = groups_[index];
    if (group.nodeCount == 0) continue;
    const int end = group.firstNode + group.nodeCount;
    if (group.nodeCount < 0 || group.firstNode < node || end > shape_.nodeCount) return false;

    const int64_t width = RecordWidth(shape_.shortest + static_cast<int>(index));
    for (node = group.firstNode; node < end; ++node) {
      if (positions_[node] != position) return false;
      position += recordCounts_[node] * width;
      if (position > shape_.poolSize) return false;
      // Numbers run on in stored order: nodes with 3 and 2 records get 1 and 4, so the second
      // node's last record is word 5.
      firstNumbers_[node] = wordCount_ + 1;
      wordCount_ += recordCounts_[node];
    }
  }
  return true;
}

template <typename Unit>
LengthGroup WordTrie<Unit>::GroupOf(int length) const {
  return groups_.ValueOrZero(int64_t{length} - shape_.shortest);
}

template <typename Unit>
std::optional<size_t> WordTrie<Unit>::StepTrieNode(LengthGroup group, int length,
                                                   Unit first) const {
  if (group.nodeCount == 0) return std::nullopt;
  // Words of one unit share a single node and stand whole in the pool, so the first unit selects
  // nothing here.
  if (length == 1) return group.firstNode;
  const auto found = cjk::FindByKey(firstChars_.subspan(group.firstNode, group.nodeCount), first);
  return found ? std::optional(group.firstNode + *found) : std::nullopt;
}

template <typename Unit>
TrieMatch WordTrie<Unit>::SearchSuffixRecords(size_t node, int width, Word key) const {
  const size_t start = positions_[node];
  TrieMatch match;
  const auto found = cjk::HalvingSearch(recordCounts_[node], [&](size_t index) {
    const auto record = pool_.subspan(start + index * width, width);
    size_t same = 0;
    while (same < key.size() && record[same] == key[same]) ++same;
    // In sorted records the halving probes both neighbours of a missing key's place, and one of
    // them shares the most with it, so the best seen is the node's best.
    match.matched = std::max(match.matched, static_cast<int>(same));
    // A key used up inside a record counts as equal, which finds longer words by their beginning:
    // for the key "ab" at length 4, "b" meets the record "bcd".
    return same == key.size() ? std::strong_ordering::equal : record[same] <=> key[same];
  });
  if (found) match.number = firstNumbers_[node] + static_cast<int>(*found);
  return match;
}

template <typename Unit>
TrieMatch WordTrie<Unit>::Find(Word key, int length) const {
  if (!InRange(std::ssize(key), 1, length)) return {};
  const auto node = StepTrieNode(GroupOf(length), length, key.front());
  if (!node) return {};
  if (length == 1) return SearchSuffixRecords(*node, 1, key);
  TrieMatch match = SearchSuffixRecords(*node, RecordWidth(length), key.substr(1));
  // The node has already matched the first unit, so the result is at least 1 even when no record
  // fits.
  ++match.matched;
  return match;
}

template <typename Unit>
std::vector<std::basic_string<Unit>> WordTrie<Unit>::WordsOfLength(int length) const {
  std::vector<std::basic_string<Unit>> words;
  const LengthGroup group = GroupOf(length);
  for (int node = group.firstNode; node < group.firstNode + group.nodeCount; ++node) {
    size_t position = positions_[node];
    for (int record = 0; record < recordCounts_[node]; ++record) {
      // Longer words get their first unit from the node; a word of one unit starts empty and takes
      // it from the pool.
      auto& word = words.emplace_back(length > 1 ? 1 : 0, firstChars_[node]);
      while (std::ssize(word) < length) word += pool_[position++];
    }
  }
  return words;
}

template class WordTrie<char16_t>;
template class WordTrie<char8_t>;

}  // namespace HWR::lm

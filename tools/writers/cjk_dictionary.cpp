#include "writers/cjk_dictionary.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "cjk/lm/dictionary/trie_builder.h"
#include "core/text.h"

namespace orla::tools {
namespace {

using HWR::ByteWriter;
namespace lm = HWR::lm;

using WordNumbers = std::map<std::u16string_view, int>;
using Block = std::map<uint16_t, std::map<uint16_t, uint16_t>>;  // costs by first and second word

void WriteBigramPart(const CjkDictionary& dictionary, const WordNumbers& numbers, ByteWriter& out) {
  const int shift = dictionary.blockShift;
  lm::BigramHeader header;
  header.lastWord = static_cast<int32_t>(numbers.size());
  header.blockShift = shift;
  header.blocksPerRow = (header.lastWord >> shift) + 1;
  header.blockCount = header.blocksPerRow * header.blocksPerRow;

  std::vector<Block> blocks(header.blockCount);
  for (const auto& [pair, cost] : dictionary.bigrams) {
    const int first = numbers.at(pair.first);
    const int second = numbers.at(pair.second);
    Block& block = blocks[(first >> shift) * header.blocksPerRow + (second >> shift)];
    block[first % (1 << shift)][second % (1 << shift)] = cost;
    header.largestCost = std::max<int32_t>(header.largestCost, cost);
  }

  std::vector<int32_t> bases = {0};
  std::vector<int32_t> starts = {0};
  std::vector<lm::FirstWord> firsts;
  std::vector<lm::SecondWord> seconds;
  for (const Block& block : blocks) {
    for (const auto& [first, followers] : block) {
      firsts.push_back({first, static_cast<uint16_t>(followers.size()),
                        static_cast<int32_t>(seconds.size()) - bases.back()});
      for (const auto& [second, cost] : followers) seconds.push_back({second, cost});
    }
    bases.push_back(static_cast<int32_t>(seconds.size()));
    starts.push_back(static_cast<int32_t>(firsts.size()));
  }

  const HWR::Image arrays =
      ByteWriter().Array(bases).Array(starts).Array(firsts).Array(seconds).Finish();
  header.firstCount = starts.back();
  header.secondCount = bases.back();
  header.size = static_cast<int32_t>(sizeof header + arrays.size());
  out.Write(header).Array(arrays);
}

}  // namespace

void CjkDictionary::Add(std::u16string_view word, WordCosts costs) {
  std::u16string lowered(word);
  std::ranges::transform(lowered, lowered.begin(), HWR::ToAsciiLower);
  words.try_emplace(std::move(lowered), costs);
}

HWR::Image WriteDictionaryImage(const CjkDictionary& dictionary) {
  std::vector<std::pair<std::u16string_view, WordCosts>> words(dictionary.words.begin(),
                                                               dictionary.words.end());
  for (const char16_t* special : {CjkDictionary::kStartWord, CjkDictionary::kUnknownWord}) {
    if (!dictionary.words.contains(special)) words.emplace_back(special, WordCosts());
  }
  std::ranges::sort(words, lm::PrecedesInTrie, [](const auto& word) { return word.first; });
  if (words.front().first.empty()) throw std::invalid_argument("a dictionary word is empty");

  lm::TrieBuilder trie;
  WordNumbers numbers;
  for (const auto& [word, costs] : words) {
    trie.Add(word);
    numbers[word] = static_cast<int>(trie.WordCount());
  }
  if (!trie.IsStorable()) throw std::length_error("too many dictionary words");

  ByteWriter out;
  out.Write(lm::UnigramHeader{.charSet = dictionary.charSet,
                              .shape = trie.Shape(),
                              .wordCount = static_cast<int32_t>(words.size()),
                              .startWord = numbers.at(CjkDictionary::kStartWord),
                              .unknownWord = numbers.at(CjkDictionary::kUnknownWord)});
  trie.Write(out);
  for (const auto& [word, costs] : words) out.U16(costs.unigram);
  out.Align(lm::kImageAlignment);
  for (const auto& [word, costs] : words) out.U16(costs.backOff);
  out.Align(lm::kImageAlignment);
  if (!dictionary.bigrams.empty()) WriteBigramPart(dictionary, numbers, out);
  return out.Finish();
}

HWR::Image WriteDictionaryBlob(const CjkDictionary& dictionary) {
  const HWR::Image image = WriteDictionaryImage(dictionary);
  return ByteWriter().U32(image.size()).Array(image).Finish();
}

}  // namespace orla::tools

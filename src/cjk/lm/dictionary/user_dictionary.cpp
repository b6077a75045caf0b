#include "cjk/lm/dictionary/user_dictionary.h"

#include <algorithm>
#include <utility>

#include "cjk/lm/dictionary/dict_lib.h"
#include "core/error.h"
#include "core/numeric.h"
#include "orla/records.h"

namespace HWR {
namespace lm {
namespace {

// The last word may lack its end mark. Capitals are lowered as the word search lowers what it
// looks up, or a word that holds one could be stored and never found.
std::vector<std::u16string> KeptWords(std::u16string_view list) {
  std::vector<std::u16string> words;
  for (size_t start = 0; start < list.size();) {
    const std::u16string_view word = list.substr(start, list.find(kUserWordEnd, start) - start);
    if (InRange(std::ssize(word), 1, kMaxUserWordLength)) {
      DictLib::StrToLowerW(words.emplace_back(word));
    }
    start += word.size() + 1;
  }
  return words;
}

size_t BlobSize(const TrieBuilder& trie) {
  return trie.WordCount() == 0 ? 0 : kUserBlobHeadSize + sizeof(UserHeader) + trie.StoredSize();
}

}  // namespace

std::optional<Image> CompileUserDictionary(std::u16string_view words, int16_t language) {
  TrieBuilder build;
  Image blob(MTCUserDict::GetResMemSizeCJK(words, build));
  if (MTCUserDict::WriteUserDictCJK(blob, language, build) != kOk) return std::nullopt;
  return blob;
}

bool IsSoundUserDictionary(Bytes blob) {
  std::shared_ptr<const DictResStructW> view;
  return LoadDictRes(ByteReader(blob).Skip(kUserBlobLengthOffset).Rest(), view) == kOk;
}

size_t StatedUserDictionarySize(Bytes head) {
  return kUserBlobHeadSize + ByteReader(head).Skip(kUserBlobLengthOffset).U32();
}

}  // namespace lm

size_t MTCUserDict::GetResMemSizeCJK(std::u16string_view words, lm::TrieBuilder& build) {
  auto kept = lm::KeptWords(words);
  // Shorter words first, then by WideCharCompare, which reads a word only up to a 0 unit, and words
  // that agree that far unit by unit past it. That is PrecedesInTrie's order, which the lookups'
  // halving searches rely on; words that it finds equal are the same word.
  std::ranges::sort(kept, lm::PrecedesInTrie);
  build = {};
  for (const std::u16string& word : kept) build.Add(word);
  return lm::BlobSize(build);
}

int MTCUserDict::WriteUserDictCJK(std::span<std::byte> buffer, int16_t language,
                                  lm::TrieBuilder& build) {
  const lm::TrieBuilder trie = std::exchange(build, {});
  if (buffer.empty() || buffer.size() != lm::BlobSize(trie) || !trie.IsStorable()) {
    return Fail(kErrGeneral, "MTCUserDict::WriteUserDictCJK");
  }
  ByteWriter out;
  out.I32(language).U32(buffer.size() - lm::kUserBlobHeadSize);
  out.Write(lm::UserHeader{.language = language,
                           .shape = trie.Shape(),
                           .wordCount = static_cast<int32_t>(trie.WordCount())});
  trie.Write(out);
  std::ranges::copy(out.Finish(), buffer.begin());
  return kOk;
}

}  // namespace HWR

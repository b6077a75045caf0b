/*
 * Turns a terminated list of words and phrases into the bytes of a lexical tree, and later checks
 * and reopens such bytes. CreateUrTree() runs Compile(), which splits the list, spells each entry
 * in model ids, grows a trie and lays it out between an info component and an end mark. The bytes
 * wait in image_ until WriteCompact() hands them over. InitUserVoc() and OpenUserVoc() both read
 * them back through ReadAfterInfo(), but the first wants the flag in the info component clear and
 * sets it, while the second wants it set.
 */
#include "eur/decoder/db/user_vocabulary.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <utility>

#include "eur/decoder/db/lex_tree_image.h"
#include "orla/records.h"

namespace HWR {

using decoder::TreeLayout;

namespace {

constexpr size_t kMaxWordLength = 256;
// Tested after each entry, so the trie can pass it by the nodes of one entry: at most 257, one for
// each character or space and one for the word end.
constexpr size_t kMaxNodes = 100'000;

// The model ids of each word of a list entry.
using Phrase = std::vector<std::vector<uint8_t>>;

// Nothing when the list is malformed.
std::optional<std::vector<std::u16string_view>> SplitEntries(std::u16string_view list) {
  if (!list.ends_with(kUserWordEnd)) return std::nullopt;
  std::vector<std::u16string_view> entries;
  while (!list.empty()) {
    const std::u16string_view entry = list.substr(0, list.find(kUserWordEnd));
    // One bad entry rejects the whole list. Without stray or double spaces, Spell() can open a new
    // word at each space and never gets an empty one.
    if (entry.empty() || entry.size() > kMaxWordLength || entry.starts_with(u' ') ||
        entry.ends_with(u' ') || entry.find(u"  ") != std::u16string_view::npos) {
      return std::nullopt;
    }
    entries.push_back(entry);
    list.remove_prefix(entry.size() + 1);
  }
  return entries;
}

// In lower case. Nothing when a character has no model, or one whose id no tree node can hold.
// U+0000 is never a character: a recurrent network's blank may carry that code, and no candidate
// holds it, so a word spelt with it could never be read.
std::optional<Phrase> Spell(const EurModelDB& database, std::u16string_view entry) {
  Phrase phrase(1);
  for (const char16_t code : entry) {
    if (code == u' ') {
      phrase.emplace_back();
      continue;
    }
    if (code == u'\0') return std::nullopt;
    const int id = database.AcousticModel().GetIdByCode(code);
    if (id < 0 || database.Cases().lower[id] >= decoder::kJunctionNode) return std::nullopt;
    phrase.back().push_back(static_cast<uint8_t>(database.Cases().lower[id]));
  }
  return phrase;
}

// Grows a trie in the order of the list, and numbers its nodes at the end.
class VocabularyTrie {
 public:
  explicit VocabularyTrie(const EurModelDB& database);

  void Add(const Phrase& phrase);
  void MarkCapitals();
  TreeLayout Layout() const;

  bool IsEmpty() const { return nodes_.size() == kFixedNodeCount; }
  bool IsOverfull() const { return nodes_.size() > kMaxNodes; }

 private:
  // In the order that the nodes have in the written tree.
  enum class Kind {
    kWordEnd,
    kRoot,
    kFirstWordInitial,
    kFirstWordCharacter,
    kLaterWordInitial,
    kLaterWordCharacter,
    kJunction,
    kCollector,
  };
  enum FixedNode { kSentenceStart, kSentenceEnd, kRoot, kCollector, kFixedNodeCount };

  struct Node : decoder::TreeNode {  // whose successors are newest first
    Kind kind = Kind::kWordEnd;
    uint8_t lookAhead = 0;
  };

  int AddFirstWord(std::span<const uint8_t> word, std::span<const int> lexiconPath);
  int AddLaterWord(int before, std::span<const uint8_t> word);
  int Child(int parent, Kind kind, uint8_t modelByte, uint8_t lookAhead = 0);
  void Link(int from, int to);
  void MarkCapitalsBelow(int parent, bool initialIsRaised);
  bool HasCapital(int node) const;

  const EurModelDB& database_;
  const DBLexTree& lexicon_;
  uint8_t wordScore_;  // with its unigram
  std::vector<Node> nodes_;
};

// The LM id is cast to a byte here, so Compile() turns away one above 255 beforehand. The initial
// nodes must stand in the order of FixedNode, whose values index them.
VocabularyTrie::VocabularyTrie(const EurModelDB& database)
    : database_(database), lexicon_(database.Tree()) {
  const NGram& ngram = database.LanguageModel();
  wordScore_ = ngram.GetNGramQTable().Combine(
      lexicon_.defaultScore, ngram.GetUnigramById(static_cast<uint8_t>(lexicon_.defaultLmId)));
  const uint8_t rootLookAhead = std::max(wordScore_, lexicon_.lookAhead.ValueOrZero(0));
  nodes_ = {
      {{lexicon_.defaultScore, {kRoot}}, Kind::kWordEnd},
      {{lexicon_.defaultScore, {}}, Kind::kWordEnd},
      {{decoder::kPassThroughNode, {}}, Kind::kRoot, rootLookAhead},
      {{decoder::kPassThroughNode, {kSentenceEnd, kRoot}}, Kind::kCollector},
  };
}

void VocabularyTrie::Add(const Phrase& phrase) {
  const decoder::LexiconMatch known = decoder::MatchModels(lexicon_, phrase.front());
  // A phrase whose first word the lexicon has still goes in, but that word alone gets no link to
  // the collector.
  if (phrase.size() == 1 && known.isWord) return;

  // A phrase is scored as one word, at the end of its first.
  int node = Child(AddFirstWord(phrase.front(), known.path), Kind::kWordEnd, lexicon_.defaultScore);
  for (size_t i = 1; i < phrase.size(); ++i) node = AddLaterWord(node, phrase[i]);
  Link(node, kCollector);
}

// A prefix that the lexicon shares looks at least as promising as it does there.
int VocabularyTrie::AddFirstWord(std::span<const uint8_t> word, std::span<const int> lexiconPath) {
  int node = kRoot;
  uint8_t inLexicon = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    // Beyond the shared prefix the lexicon has no say. Within it, a node without a look-ahead byte
    // of its own keeps the one before it. If the path covers two of four letters, the last two get
    // wordScore_.
    if (i >= lexiconPath.size()) {
      inLexicon = 0;
    } else if (lexicon_.lookAheadNodes.Contains(lexiconPath[i])) {
      inLexicon = lexicon_.LookAheadByte(lexiconPath[i]);
    }
    const Kind kind = i == 0 ? Kind::kFirstWordInitial : Kind::kFirstWordCharacter;
    node = Child(node, kind, word[i], std::max(wordScore_, inLexicon));
  }
  return node;
}

int VocabularyTrie::AddLaterWord(int before, std::span<const uint8_t> word) {
  int node = Child(before, Kind::kJunction, decoder::kJunctionNode);
  for (size_t i = 0; i < word.size(); ++i) {
    node = Child(node, i == 0 ? Kind::kLaterWordInitial : Kind::kLaterWordCharacter, word[i]);
  }
  return node;
}

// The successor of this kind and model, which is made when there is none.
int VocabularyTrie::Child(int parent, Kind kind, uint8_t modelByte, uint8_t lookAhead) {
  // The kind has to match too, because the byte means different things: a word end's score may
  // equal the id of a letter that follows the same node.
  for (const int next : nodes_[parent].successors) {
    if (nodes_[next].kind == kind && nodes_[next].modelByte == modelByte) return next;
  }
  const int child = static_cast<int>(nodes_.size());
  // This may move the nodes, so no reference into nodes_ is held across it; parents are passed as
  // indexes.
  nodes_.push_back({{modelByte}, kind, lookAhead});
  Link(parent, child);
  return child;
}

void VocabularyTrie::Link(int from, int to) {
  std::vector<int>& next = nodes_[from].successors;
  if (std::ranges::find(next, to) == next.end()) next.insert(next.begin(), to);
}

// Only for nodes whose byte is a model id. In a word end it is a score, which must not index this
// table.
bool VocabularyTrie::HasCapital(int node) const {
  return database_.Cases().upper[nodes_[node].modelByte] >= 0;
}

// A word can turn to capitals at the first letter after its initial.
void VocabularyTrie::MarkCapitals() {
  for (const int initial : nodes_[kRoot].successors)
    MarkCapitalsBelow(initial, HasCapital(initial));
}

// Follows a branch as far as its first letter with a capital, sets the flag there and goes no
// deeper. Characters without a capital are passed over: if the apostrophe has none, o'neil gets
// its flag at the n. After an initial without a capital, such as a digit, the flag stays false.
void VocabularyTrie::MarkCapitalsBelow(int parent, bool initialIsRaised) {
  for (const int next : nodes_[parent].successors) {
    if (nodes_[next].kind == Kind::kWordEnd) break;
    if (HasCapital(next)) {
      nodes_[next].allCapitals = initialIsRaised;
    } else {
      MarkCapitalsBelow(next, initialIsRaised);
    }
  }
}

// The stable sort by kind gives each kind one run of numbers, in which nodes keep their order of
// creation. With ab as the only new word, the trie holds the fixed nodes 0 to 3, a as 4, b as 5
// and the word end as 6; they are written in the order 0, 1, 6, 2, 4, 5, 3. So lmIds gets three
// entries and lookAhead three, each in step with its run of nodes.
TreeLayout VocabularyTrie::Layout() const {
  std::vector<int> order(nodes_.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, {}, [this](int node) { return nodes_[node].kind; });
  std::vector<int> number(nodes_.size());
  for (size_t i = 0; i < order.size(); ++i) number[order[i]] = static_cast<int>(i);

  TreeLayout tree{.sentenceStart = number[kSentenceStart],
                  .sentenceEnd = number[kSentenceEnd],
                  .collector = number[kCollector]};
  for (const int index : order) {
    const Node& node = nodes_[index];
    for (int& next : tree.nodes.emplace_back(node).successors) next = number[next];
    if (node.kind == Kind::kWordEnd) {
      // The two sentence nodes have the LM ids 0 and 1, as they have the indexes.
      tree.lmIds.push_back(index <= kSentenceEnd ? index : lexicon_.defaultLmId);
    } else if (node.kind <= Kind::kFirstWordCharacter) {
      tree.lookAhead.push_back(node.lookAhead);
    } else if (node.kind == Kind::kLaterWordInitial) {
      ++tree.laterFirstCharacterCount;
    }
  }
  return tree;
}

int Compile(const EurModelDB& database, std::u16string_view words, Image& image) {
  const auto entries = SplitEntries(words);
  if (!entries) return UserDict::kBadWordList;
  if (database.Tree().defaultLmId > 255) return UserDict::kBadDefaultLmId;

  VocabularyTrie trie(database);
  for (const std::u16string_view entry : *entries) {
    if (const auto phrase = Spell(database, entry)) trie.Add(*phrase);
    if (trie.IsOverfull()) return UserDict::kTreeTooLarge;
  }
  if (trie.IsEmpty()) return UserDict::kNoNewWord;
  trie.MarkCapitals();

  // Assigned only here, so after an error the image stays as empty as CreateUrTree() made it.
  image = ByteWriter()
              .Array(decoder::InfoComponent())
              .Array(decoder::LexTreeComponent(trie.Layout(), decoder::LookAheadPlace::kEmbedded))
              .Array(decoder::EndMarkComponent())
              .Finish();
  return static_cast<int>(image.size());
}

struct TreeAndEndMark {
  std::optional<DBLexTree> tree;
  bool hasEndMark = false;
};

// Without a tree component both fields stay unset, so a caller that tells the errors apart must
// test the tree first.
TreeAndEndMark ReadAfterInfo(Bytes rest, decoder::TreeLimits limits) {
  const auto component = decoder::ComponentAt(rest, ComponentID::kLexTree);
  if (!component) return {};
  return {LoadLexTreeApkBin(*component, {}, limits),
          DBInfo::GetBufferCID(rest.subspan(component->size())) == ComponentID::kEndMark};
}

}  // namespace

int UserDict::CreateUrTree(const EurModelDB& database, std::u16string_view words) {
  DestroyUrTree();
  // A null list and an empty one differ: the empty one reaches Compile() and gives kBadWordList.
  if (words.data() == nullptr) return kNoWordList;
  try {
    return Compile(database, words, image_);
  } catch (const std::bad_alloc&) {
    return kTreeTooLarge;
  }
}

int UserDict::WriteCompact(std::span<std::byte> buffer) {
  // Taken out before the checks, so a buffer of the wrong size costs the tree too, and
  // CreateUrTree() has to run again.
  const Image image = std::exchange(image_, {});
  if (image.empty()) return kNoTree;
  if (buffer.size() != image.size()) return kBadBuffer;
  std::ranges::copy(image, buffer.begin());
  return static_cast<int>(image.size());
}

int InitUserVoc(std::span<std::byte> buffer) {
  const auto info = DBInfo::LoadFromBuffer(buffer);
  if (!info) return -1;
  if (decoder::RelocatedFlag(*info) != 0) return -2;
  const auto [tree, hasEndMark] = ReadAfterInfo(buffer.subspan(info->size()), {});
  if (!tree) return -3;
  if (!hasEndMark) return -5;
  // Written last, so a failed check leaves the buffer as it was.
  buffer[decoder::kComponentHeaderSize] = std::byte{1};
  return 0;
}

std::optional<DBLexTree> decoder::OpenUserVoc(Bytes buffer, const EurModelDB& database) {
  const auto info = DBInfo::LoadFromBuffer(buffer);
  if (!info || RelocatedFlag(*info) == 0) return std::nullopt;
  // The limits tie the tree to this database: NGram::GetUnigramById(), for one, indexes by LM id
  // without a check of its own.
  const auto [tree, hasEndMark] = ReadAfterInfo(
      buffer.subspan(info->size()),
      {database.AcousticModel().GetModelNum(), database.LanguageModel().GetLMIdNum()});
  return hasEndMark ? tree : std::nullopt;
}

}  // namespace HWR

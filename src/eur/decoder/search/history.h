// What the tokens have passed through: backward chains of words and characters, which many tokens
// share. Links are reclaimed by mark and sweep.
#pragma once

#include <cstdint>
#include <vector>

#include "eur/decoder/search/memory.h"

namespace HWR::decoder {

// How an instance spells its node: every word of the tree is also read with capitals.
enum InstanceType : uint8_t { kAsWritten, kInitialCapital, kAllCapitals };
inline constexpr int kInstanceTypes = 3;

// Where something ended, and with what absolute score. Frames are those of the model.
struct Milestone {
  int32_t frame = 0;
  uint16_t segment = 0;
  float score = 0;
};

struct CharLink {
  // In place of a model: the word passed its word-end node here, and may still go on.
  static constexpr int32_t kWordBoundary = -10086;

  CharLink* previous = nullptr;
  int32_t model = 0;
  Milestone end;            // its score has no LM part
  int32_t blankFrames = 0;  // both of the recurrent model only
  int32_t charFrames = 0;
  bool marked = false;

  bool IsBoundary() const { return model == kWordBoundary; }
};

struct AltLink;

struct WordLink {
  static constexpr int32_t kNoNode = -1;  // a word that was cut short

  WordLink* previous = nullptr;    // null at the sentence start only
  CharLink* characters = nullptr;  // null until the word has reached a collector or junction
  AltLink* alternatives = nullptr;
  int32_t node = kNoNode;  // with its tree's offset
  InstanceType type = kAsWritten;
  int32_t lmState = 0;
  Milestone end;
  float lmScore = 0;
  bool marked = false;
};

// Another way to a word link, which lost to the link's own and is kept for the lattice; its score
// is relative to the link's. Or a candidate for ending the sentence, with an absolute score.
struct AltLink {
  AltLink* next = nullptr;
  WordLink* word = nullptr;
  CharLink* characters = nullptr;
  float score = 0;
  float lmScore = 0;
  bool marked = false;
};

// The links of a chain in text order.
std::vector<const CharLink*> InTextOrder(const CharLink* newest);

// The chain without a boundary at its newest end.
inline CharLink* SkipBoundary(CharLink* chain) {
  return chain && chain->IsBoundary() ? chain->previous : chain;
}

// Owns all links. To collect garbage, Mark() everything that is still held, then Sweep().
class History {
 public:
  explicit History(MemHeap& heap) : words_(heap), characters_(heap), alternatives_(heap) {}

  WordLink* New(const WordLink& link) { return words_.New(link); }
  CharLink* New(const CharLink& link) { return characters_.New(link); }
  AltLink* New(const AltLink& link) { return alternatives_.New(link); }

  // Each takes null, and keeps all that it can reach.
  void Mark(WordLink* word);
  void Mark(AltLink* list);
  static void Mark(CharLink* chain);
  void Sweep();

 private:
  template <typename Link>
  class Links {
   public:
    explicit Links(MemHeap& heap) : pool_(heap) {}

    Link* New(const Link& link) { return live_.emplace_back(&(pool_.Allocate() = link)); }
    void Sweep();

   private:
    MemPool<Link> pool_;
    std::vector<Link*> live_;
  };

  void MarkPendingWords();

  Links<WordLink> words_;
  Links<CharLink> characters_;
  Links<AltLink> alternatives_;
  std::vector<WordLink*> pending_;  // chains are too long for recursion
};

}  // namespace HWR::decoder

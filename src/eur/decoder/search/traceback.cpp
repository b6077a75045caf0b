/*
 * Turns the word links behind a final link into a single best path or a lattice. TraceBestPath
 * follows only `previous`, newest word first, and reverses the result. LatticeWriter also follows
 * the alternatives, numbers each link it reaches once, and then writes one node per link and one
 * arc per way into it. Links carry running totals of frames, segments and score, so the share of
 * one word or character is found by subtracting the end of what came before.
 */
#include "eur/decoder/search/traceback.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/numeric.h"

namespace HWR::decoder {
namespace {

using Chain = std::vector<const CharLink*>;

int32_t InkFrames(int32_t frames, const SearchInputs& inputs) {
  return SaturatingCast<int32_t>(int64_t{frames} * inputs.timeScale);
}

// Where a word that follows this link begins.
Milestone EndOf(const WordLink* word) { return word ? word->end : Milestone(); }

const WordLink& SentenceStartOf(const WordLink& last) {
  const WordLink* word = &last;
  while (word->previous) word = word->previous;
  return *word;
}

OneBestArea::Extent Between(Milestone start, Milestone end, const SearchInputs& inputs) {
  return {InkFrames(start.frame, inputs), InkFrames(end.frame, inputs), start.segment, end.segment};
}

// Each character is measured against the one before it, and the first against `start`.
std::vector<OneBestArea::Character> Spell(const Chain& chain, Milestone start,
                                          const SearchInputs& inputs) {
  std::vector<OneBestArea::Character> characters;
  for (const CharLink* link : chain) {
    // Boundaries are passed over without moving `start`, so what the score gained there falls to
    // the next character. From a start of -10, characters that end at -14 and -20 score -4 and -6.
    if (link->IsBoundary()) continue;
    characters.push_back({.model = static_cast<uint16_t>(link->model),
                          .code = inputs.config.model->AcousticModel().GetCodeById(link->model),
                          .extent = Between(start, link->end, inputs),
                          .score = link->end.score - start.score,
                          .blankFrames = InkFrames(link->blankFrames, inputs),
                          .charFrames = InkFrames(link->charFrames, inputs)});
    start = link->end;
  }
  return characters;
}

class LatticeWriter {
 public:
  LatticeWriter(const SearchInputs& inputs, LatticeCPP& lattice)
      : inputs_(inputs), lattice_(lattice) {}

  void Write(const WordLink& last) {
    NumberLatticeNodes(last);
    // The arcs were counted during the numbering, and the extra node is the start node, number 0.
    lattice_.Resize(arcCount_, words_.size() + 1);
    for (const WordLink* word : words_) WriteLatticePath(*word);
  }

 private:
  // A link is numbered after all that lead to it. Chains are too long for recursion.
  void NumberLatticeNodes(const WordLink& last) {
    // A link is pushed twice: first to open its sources, then, beneath them, to be numbered once
    // they are done.
    struct Visit {
      const WordLink* word;
      bool sourcesAreNumbered;
    };
    for (std::vector<Visit> stack{{&last, false}}; !stack.empty();) {
      const auto [word, sourcesAreNumbered] = stack.back();
      stack.pop_back();
      if (sourcesAreNumbered) {
        words_.push_back(word);
        numbers_[word] = words_.size();
      } else if (!numbers_.contains(word)) {
        stack.push_back({word, true});
        const auto firstSource = std::ssize(stack);
        // A null `previous` already has number 0, so the descent stops there, yet the arc from the
        // start node is still counted.
        stack.push_back({word->previous, false});
        for (const AltLink* other = word->alternatives; other; other = other->next) {
          stack.push_back({other->word, false});
        }
        // Puts `previous` on top of the stack, so that its history is numbered before that of an
        // alternative.
        std::reverse(stack.begin() + firstSource, stack.end());
        arcCount_ += stack.size() - firstSource;
      }
    }
  }

  // The link's node and the arcs into it.
  void WriteLatticePath(const WordLink& word) {
    LatticeNode& node = NodeOf(&word);
    node.number = static_cast<int>(numbers_.at(&word));
    node.treeNode = word.node;
    node.type = word.type;
    node.time = InkFrames(word.end.frame, inputs_);
    node.segment = word.end.segment;

    const Chain own = InTextOrder(word.characters);
    AddArc(word.previous, node, word.end.score, word.lmScore, own);
    // Alternatives met the link at its word-end node, and share what was spelt after that.
    const auto shared = std::ranges::find_if(own, &CharLink::IsBoundary);
    for (const AltLink* other = word.alternatives; other; other = other->next) {
      Chain chain = InTextOrder(other->characters);
      chain.insert(chain.end(), shared, own.end());
      AddArc(other->word, node, word.end.score + other->score, other->lmScore, chain);
    }
  }

  void AddArc(const WordLink* source, LatticeNode& end, float score, float lmScore,
              const Chain& chain) {
    const Options& tuning = inputs_.config.tuning;
    LatticeArc& arc = lattice_.GetArc(arcsWritten_++);
    arc.Connect(NodeOf(source), end);
    // With an amScale of 2, a source at -20, an end at -50 and an LM score of -6, this is (-50 +
    // 20 + 6) / 2 = -12.
    arc.acousticScore = (score - EndOf(source).score - lmScore) / tuning.amScale;
    // Takes out the penalty that GetLmTransScore put in, then undoes the scale, unless that is too
    // small to divide by.
    arc.lmScore =
        tuning.lmScale < kLeastLmScale ? 0 : (lmScore - tuning.insPenalty) / tuning.lmScale;
    for (const OneBestArea::Character& character : Spell(chain, EndOf(source), inputs_)) {
      const OneBestArea::Extent& extent = character.extent;
      arc.characters.push_back(
          {.model = character.model,
           .code = character.code,
           .frames = extent.endFrame - extent.startFrame,
           .segments = static_cast<uint16_t>(extent.endSegment - extent.startSegment),
           .score = character.score,
           .blankFrames = character.blankFrames,
           .charFrames = character.charFrames});
    }
  }

  LatticeNode& NodeOf(const WordLink* word) { return lattice_.GetLatNode(numbers_.at(word)); }

  const SearchInputs& inputs_;
  LatticeCPP& lattice_;
  std::vector<const WordLink*> words_;
  std::unordered_map<const WordLink*, size_t> numbers_{{nullptr, 0}};  // null: the start node
  size_t arcCount_ = 0;
  size_t arcsWritten_ = 0;
};

}  // namespace

OneBestArea TraceBestPath(const WordLink& last, const SearchInputs& inputs) {
  OneBestArea area;
  const int32_t firstFrame = InkFrames(SentenceStartOf(last).end.frame, inputs);
  size_t room = OneBestArea::kMaxCharacters;
  for (const WordLink* word = &last; word;) {
    // The last place takes in all the history before it: its score and extent run from the very
    // beginning, so the word scores still add up to the same total. Its characters and LM score
    // remain the word's own.
    const bool isOldestKept = area.words.size() + 1 == OneBestArea::kMaxWords;
    const WordLink* before = isOldestKept ? nullptr : word->previous;

    auto characters = Spell(InTextOrder(word->characters), EndOf(word->previous), inputs);
    const size_t kept = std::min(characters.size(), room);
    // The newest characters are kept. With room for 3 and words of two each, the last word keeps
    // both, the one before it only its second, and earlier words none.
    characters.erase(characters.begin(), characters.end() - static_cast<ptrdiff_t>(kept));
    room -= kept;
    // Overwritten on the way back, so it ends as the start of the oldest character kept, counted
    // from the end of the oldest link.
    if (kept > 0) area.framesLeftOut = characters.front().extent.startFrame - firstFrame;

    area.words.push_back({.score = word->end.score - EndOf(before).score,
                          .lmScore = word->lmScore,
                          .node = word->node,
                          .type = word->type,
                          .extent = Between(EndOf(before), word->end, inputs),
                          .characters = std::move(characters)});
    word = before;
  }
  std::ranges::reverse(area.words);
  return area;
}

void WriteLattice(const WordLink& last, const SearchInputs& inputs, LatticeCPP& lattice) {
  lattice.ClearLattice();
  LatticeWriter(inputs, lattice).Write(last);
}

}  // namespace HWR::decoder

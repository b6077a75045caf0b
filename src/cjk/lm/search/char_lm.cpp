/*
 * Reads each path with a beam search and merges ranked readings into a line's strings. The search
 * builds one beam per slot, and a hypothesis keeps only its last choice and a link back, so whole
 * readings exist only once TraceBack has followed the links. Readings hold ranks rather than text,
 * so CombineCandidates must be given the same `post` that the searches read.
 */
#include "cjk/lm/search/char_lm.h"

#include <map>

#include "cjk/lm/search/scoring.h"

namespace HWR {
namespace lm {
namespace {

constexpr int kWorstLineScore = 20000;

// A reading of a path's first slots. Its earlier choices are found by way of `back`.
struct Hypothesis {
  // Sum over the slots so far of the weighted pair cost plus the distance.
  int64_t score = 0;
  // A space leaves it alone, so the next character is priced against the one before the space.
  char16_t context = 0;  // its last character that is not a space
  uint8_t rank = 0;
  // Fits a byte because a beam holds at most 64 entries.
  uint8_t back = 0;  // in the beam of the slot before
};

using Beam = RankedList<Hypothesis, kBeamWidth>;
using Readings = RankedList<stCandWordHcr, kBeamWidth>;

class BeamSearch {
 public:
  BeamSearch(const PairCosts& costs, float weight) : costs_(costs), weight_(weight) {}

  // `path` needs at least one slot, which IsSearchable ensures. beams[0] is the state before the
  // line and beams[i + 1] the state after slot i.
  Readings Run(const stWordPathHcr& path, char16_t prevChar) const {
    // A leading space has nothing to follow, and ends the search.
    std::vector<Beam> beams(1);
    if (!IsSpace(path.chars.front())) beams.front().Insert({.context = ContextOf(prevChar)});
    for (const stTemplateInfoHcr& slot : path.chars) {
      beams.push_back(IsSpace(slot) ? PassSpace(beams.back()) : Extend(beams.back(), slot));
    }
    return TraceBack(beams);
  }

 private:
  using StepCosts = std::array<int64_t, cjk::kSlotCandidates>;

  // A space adds no cost. Each hypothesis links to its own place in the beam before, so TraceBack
  // still finds one step per slot.
  static Beam PassSpace(Beam beam) {
    for (int index = 0; index < beam.size(); ++index) {
      beam[index].rank = 0;
      beam[index].back = static_cast<uint8_t>(index);
    }
    return beam;
  }

  // With weight 0.5, pair cost 300 and distance 40, a candidate costs 150 + 40 = 190.
  StepCosts CostsAfter(char16_t context, const stTemplateInfoHcr& slot) const {
    StepCosts costs{};
    for (int rank = 0; rank < slot.Count(); ++rank) {
      const auto pairCost = static_cast<float>(costs_(context, slot.codes[rank]));
      costs[rank] = Truncated(weight_ * pairCost) + slot.dists[rank];
    }
    return costs;
  }

  Beam Extend(const Beam& source, const stTemplateInfoHcr& slot) const {
    Beam target;
    // Hypotheses that end in the same character share one row of costs, so the bigram table is
    // asked once per context.
    std::map<char16_t, StepCosts> costsByContext;
    int extensions = 0;
    for (int back = 0; back < source.size(); ++back) {
      const Hypothesis& from = source[back];
      const auto [costs, isNew] = costsByContext.try_emplace(from.context);
      if (isNew) costs->second = CostsAfter(from.context, slot);

      // The source beam ascends, so the best hypotheses spend the budget. With ten candidates, the
      // first 51 use 510 extensions, the 52nd gets two, and the others get rank 0 only, which
      // keeps them alive.
      for (uint8_t rank = 0; rank < slot.Count(); ++rank, ++extensions) {
        if (rank > 0 && extensions >= kExtensionBudget) break;
        const char16_t code = slot.codes[rank];
        target.Insert({.score = from.score + costs->second[rank],
                       .context = code == u' ' ? from.context : code,
                       .rank = rank,
                       .back = static_cast<uint8_t>(back)});
      }
    }
    return target;
  }

  static Readings TraceBack(std::span<const Beam> beams) {
    Readings readings;
    for (const Hypothesis& last : beams.back()) {
      std::vector<uint8_t> ranks(beams.size() - 1);
      const Hypothesis* step = &last;
      // beams[slot] is the beam before that slot: with three slots, ranks[2] comes from beams[3],
      // and its `back` then points into beams[2].
      for (size_t slot = ranks.size(); slot-- > 0; step = &beams[slot][step->back]) {
        ranks[slot] = step->rank;
      }
      readings.Insert({.score = last.score, .ranks = std::move(ranks)});
    }
    return readings;
  }

  PairCosts costs_;
  float weight_;
};

// A missing neighbour votes 0, so one digit at the edge of the path is enough (1 + 0), while a
// digit on one side and a plain character on the other cancel out (1 - 1).
bool StandsAmongDigits(const stWordPathHcr& path, int index) {
  const auto vote = [](const stTemplateInfoHcr* neighbour) {
    return neighbour != nullptr ? MinusVote(*neighbour, neighbour->Count()) : 0;
  };
  return vote(path.SlotAt(index - 1)) + vote(path.SlotAt(index + 1)) > 0;
}

// Rewards the reading's longest number, and reads 一 among digits as a minus sign.
void FavourNumbers(const stWordPathHcr& path, stCandWordHcr& reading) {
  DigitRun run;
  for (int index = 0; index < path.CharNum(); ++index) {
    const stTemplateInfoHcr& slot = path.chars[index];
    uint8_t& rank = reading.ranks[index];
    // Counts the rank that the search chose, before the swap below can change it.
    run.Add(slot, rank);
    if (slot.codes[rank] == u'一' && slot.Contains(u'-') && StandsAmongDigits(path, index)) {
      rank = static_cast<uint8_t>(slot.Find(u'-'));
    }
  }
  reading.score -= run.Bonus();
}

std::u16string TextOf(const stCandWordHcr& reading, const stWordPathHcr& path) {
  std::u16string text;
  for (size_t index = 0; index < reading.ranks.size(); ++index) {
    const char16_t code = path.chars[index].codes[reading.ranks[index]];
    // A candidate without a code ends the text, whatever the later slots hold.
    if (code == cjk::kNoCode) break;
    text += code;
  }
  return text;
}

}  // namespace
}  // namespace lm

void CharLM::ProcessForCharBigramLM(const stPostGlobalInfoHcr& post, stPostprocCandHcr& list,
                                    char16_t prevChar, const PostProcParam& params,
                                    const stGlobalParamHcr& param) {
  if (param.Memory->LMBuf == nullptr) return;
  for (int pathRank = 0; pathRank < std::min(post.PathNum(), cjk::kMaxWordPaths); ++pathRank) {
    const stWordPathHcr& path = post.paths[pathRank];
    if (!lm::IsSearchable(path)) continue;

    const lm::BeamSearch search(lm::PairCosts(param, path, pathRank), params.GetLMScoreThres());
    lm::Readings readings = search.Run(path, prevChar);
    if (param.LangID == kLangChineseSimplified) {
      for (stCandWordHcr& reading : readings) lm::FavourNumbers(path, reading);
      // The bonuses changed the scores, and the early exit below relies on ascending order.
      readings.Rerank();
    }

    // Paths differ in length, so they compete by their cost per character.
    const int charCount = lm::NonSpaceCount(path);
    for (stCandWordHcr& reading : readings) {
      reading.path = pathRank;
      // A sum of 700 over four characters gives 175 and beats 600 over three, which gives 200.
      reading.score = DivOrZero(reading.score, charCount);
      // Readings ascend, so once the full list refuses one it would refuse the rest of this path
      // too.
      if (!list.Insert(std::move(reading))) break;
    }
  }
}

void CharLM::CombineCandidates(const stPostGlobalInfoHcr& post, const stPostprocCandHcr& listA,
                               const stPostprocCandHcr& listB, int wanted, stLineCandBufHcr& line) {
  std::vector<stCandWordHcr> merged;
  // The merge needs both lists in ascending order, as RankedList keeps them.
  std::ranges::merge(listA, listB, std::back_inserter(merged), {}, &stCandWordHcr::score,
                     &stCandWordHcr::score);

  line.pathIndex.fill(cjk::kNoPath);
  line.count = 0;
  for (const stCandWordHcr& reading : merged) {
    if (line.count >= std::min(wanted, cjk::kMaxLineStrings)) break;
    std::u16string text = lm::TextOf(reading, post.paths[reading.path]);
    // Different paths can spell the same text; the cheapest comes first and is the one kept.
    if (std::ranges::count(line.Valid(), text, &cjk::LineString::text) > 0) continue;
    line.strings[line.count] = {std::move(text), {}};
    // Clamped before the cast because a digit bonus can push a score below zero, and -50 would
    // wrap to 65486 and rank as very bad.
    line.scores[line.count] =
        static_cast<uint16_t>(std::clamp<int64_t>(reading.score, 0, lm::kWorstLineScore));
    // The count goes up last, since the writes above use it as their index.
    line.pathIndex[line.count++] = static_cast<uint16_t>(reading.path);
  }
}

}  // namespace HWR

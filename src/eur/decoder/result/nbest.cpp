/*
 * Weighs the arcs of a lattice, takes its best paths and writes them out as sentences. Posteriors
 * come from a forward and a backward pass over the sorted nodes. All scoring is done on frame
 * times; only then does the mapper change node times and character lengths, and the paths are
 * written from these changed arcs.
 */
#include "eur/decoder/result/nbest.h"

#include <algorithm>

#include "core/hwr_math.h"
#include "eur/decoder/result/best_paths.h"
#include "eur/decoder/result/consensus.h"
#include "eur/decoder/result/scores.h"
#include "eur/decoder/result/sentence_writer.h"

namespace HWR {

using decoder::kNoScore;
using decoder::LatticeArc;
using decoder::LatticeNode;

namespace {

// Weights are on the scale of the language model, where posteriors are not too sharp.
float OnLmScale(const LatticeCPP& lattice, float value) {
  return lattice.GetLMScale() > decoder::kLeastLmScale ? value / lattice.GetLMScale() : value;
}

void WeighArcs(LatticeCPP& lattice, float wordPenalty) {
  // Dividing everything by the language-model scale leaves lmScore with the factor 1. With scales
  // of 1 and 8 and a penalty of -4, an arc weighs lmScore + 0.125 * acousticScore - 0.5.
  const float acousticScale = OnLmScale(lattice, lattice.GetAcousticScale());
  for (LatticeArc* arc : lattice.GetArcs()) {
    arc->weight = arc->lmScore + acousticScale * arc->acousticScore + wordPenalty;
    arc->consensusPosterior = arc->posterior = kNoScore;
  }
}

// The forward-backward algorithm.
void ComputePosteriors(LatticeCPP& lattice) {
  const auto nodes = lattice.GetLatNodes();
  for (LatticeNode* node : nodes) node->forward = node->backward = kNoScore;
  // Relies on the node order: the front is the start and the back the final node. A node must also
  // come after the starts of its entering arcs, or it would add up unfinished sums.
  nodes.front()->forward = nodes.back()->backward = 0;
  for (LatticeNode* node : nodes) {
    for (const LatticeArc* arc : node->entering) {
      node->forward = TMMath::LogAddFast(node->forward, arc->start->forward + arc->weight);
    }
  }
  std::for_each(nodes.rbegin(), nodes.rend(), [](LatticeNode* node) {
    for (const LatticeArc* arc : node->leaving) {
      node->backward = TMMath::LogAddFast(node->backward, arc->end->backward + arc->weight);
    }
  });

  const float total = nodes.front()->backward;
  for (LatticeArc* arc : lattice.GetArcs()) {
    // The share of all paths that run through the arc, as a logarithm. Two parallel arcs of weight
    // -2 from start to end give a total of about -1.31 and a posterior of about -0.69 each.
    // Rounding could lift a value above 0, which no probability allows.
    arc->posterior = std::min(arc->start->forward + arc->weight + arc->end->backward - total, 0.0F);
  }
}

// Not the sentence's start or end, nor a link without characters.
bool SpellsWord(const LatticeArc& arc, const LatticeCPP& lattice) {
  const int finalNode = static_cast<int>(lattice.GetLatNodeCount()) - 1;
  // The numbers are those that SortLatticeNodes() gave out.
  return arc.start->number != 0 && arc.end->number != finalNode && !arc.characters.empty() &&
         arc.characters.front().code != decoder::LatticeChar::kFiller;
}

void WritePath(const decoder::CompletePath& path, const LatticeCPP& lattice, const DBLexTree& tree,
               decoder::SentenceWriter writer) {
  for (const decoder::NbestPath* word : path.words) {
    const LatticeArc& arc = *word->arc;
    if (!SpellsWord(arc, lattice)) continue;
    writer.AddWord(
        {.score = {arc.acousticScore * lattice.GetAcousticScale(),
                   arc.lmScore * lattice.GetLMScale() + lattice.GetWordPenalty(), arc.posterior},
         .pronType = static_cast<int16_t>(GetPronType(tree, arc.end->treeNode)),
         .wordNo = static_cast<int16_t>(word->segment)},
        arc.characters);
  }
}

}  // namespace

int Nbest::GetNBestRst(const DecConfig& config, const FrameInfo& mapper, HwrSentRst& result,
                       LatticeCPP& lattice) {
  const float wordPenalty = OnLmScale(lattice, lattice.GetWordPenalty());
  WeighArcs(lattice, wordPenalty);
  decoder::BestPaths search(lattice);
  auto& paths = search.Paths();
  if (paths.empty()) return 0;

  ComputePosteriors(lattice);
  const bool isHmm = config.model->type() == decoder::ModelKind::kHmm;
  if (isHmm) decoder::ApplyConsensus(paths, wordPenalty);
  // Has to wait until the paths are scored, and to precede WritePath(), which hands the changed
  // frame counts to the mapper. Nothing has been written to the result yet if it fails.
  if (!mapper.updateLatticeInfo(lattice)) return 0;

  for (size_t rank = 0; rank < paths.size(); ++rank) {
    HwrSentHyp& sentence = result.sentences[rank];
    WritePath(paths[rank], lattice, config.Tree(0), {mapper, result, sentence});
    // Each sentence has character slots of its own, even where paths share an arc, so moving
    // boundaries here leaves the other sentences alone.
    if (isHmm) mapper.updateSentenceInfo(result, sentence);
  }
  return static_cast<int>(paths.size());
}

}  // namespace HWR

/*
 * Flattens a back-off n-gram into parallel arrays and writes them as one component with one-byte
 * scores. Tabulate gives every context a row, and the per-context arrays share that row number.
 * QuantiseScore turns each log probability into an index of the table that ScoreTable builds, so
 * both must use the same step and zero index. NGramComponent writes the counts and offset fields
 * first, then the arrays in the order of those fields.
 */
#include "writers/eur_ngram.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "eur/decoder/db/db_format.h"
#include "writers/eur_component.h"

namespace orla::tools {

namespace {

constexpr float kStepsPerUnit = 8;

HWR::NGQTable ScoreTable() {
  HWR::NGQTable table{.zeroIndex = kZeroScoreIndex};
  for (int i = 0; i < 256; ++i) {
    // Index 247 reads as (247 - 255) / 8 = -1. Indices up to kUnlikely get a score so low that no
    // sum recovers from it.
    const bool possible = i > HWR::NGQTable::kUnlikely;
    table.scores[i] = possible ? static_cast<float>(i - kZeroScoreIndex) / kStepsPerUnit : -1e10F;
  }
  return table;
}

struct ContextTables {
  // The successors of row i lie from start[i] up to start[i + 1], so there is one entry more than
  // there are contexts.
  std::vector<int32_t> start{0};
  std::vector<int32_t> backOffContext;
  std::vector<uint8_t> backOffWeight;
  std::vector<uint8_t> successorId;
  std::vector<uint8_t> successorProb;
  std::vector<uint8_t> expansionBits;
};

// Each id has a context; those of two ids follow in the order of the bigrams that they expand.
ContextTables Tabulate(const EurNGram& model) {
  ContextTables tables;
  if (model.contexts.empty()) return tables;
  std::vector<std::vector<uint8_t>> histories;
  // Every id gets a row, even without a given context, so that the row of a one-id history is the
  // id itself.
  for (size_t id = 0; id < model.unigrams.size(); ++id) {
    histories.push_back({static_cast<uint8_t>(id)});
  }

  size_t written = 0;
  for (size_t i = 0; i < histories.size(); ++i) {
    // A copy, since the push_back below may move the elements of histories.
    const std::vector<uint8_t> history = histories[i];
    const bool isGiven = model.contexts.contains(history);
    const NGramContext context = isGiven ? model.contexts.at(history) : NGramContext();
    written += isGiven ? 1 : 0;

    for (const auto& [id, logProbability] : context.successors) {
      const size_t position = tables.successorId.size();
      tables.successorId.push_back(id);
      tables.successorProb.push_back(QuantiseScore(logProbability));
      tables.expansionBits.resize(position / 8 + 1);
      if (history.size() == 1 && model.contexts.contains({history.front(), id})) {
        // Position 10 sets bit 2 of byte 1. The nth set bit, counted from 0, belongs to row
        // unigrams.size() + n, because the history is appended in the same step.
        tables.expansionBits.back() |= 1U << position % 8;
        histories.push_back({history.front(), id});
      }
    }
    tables.start.push_back(static_cast<int32_t>(tables.successorId.size()));
    // The history {2, 3} backs off to row 3, that of its last id; one id has no shorter context.
    tables.backOffContext.push_back(history.size() == 1 ? -1 : history.back());
    tables.backOffWeight.push_back(QuantiseScore(context.backOffWeight));
  }
  // Catches a two-id history whose second id does not succeed the first, and histories of any
  // other length.
  if (written != model.contexts.size()) throw std::invalid_argument("a context is never reached");
  return tables;
}

}  // namespace

uint8_t QuantiseScore(float logProbability) {
  // -6 becomes -48 + 255 = 207. -40 would give -65 and is raised to 2; a positive score is held at
  // 255.
  const float index = std::round(logProbability * kStepsPerUnit) + kZeroScoreIndex;
  return static_cast<uint8_t>(std::clamp<float>(index, 2, kZeroScoreIndex));
}

HWR::Image NGramComponent(const EurNGram& model) {
  const ContextTables tables = Tabulate(model);
  HWR::ByteWriter out = HWR::decoder::StartComponent(HWR::ComponentID::kNGram);
  out.U8(kLmIdStart).U8(kLmIdEnd).Zeros(2).U32(tables.backOffContext.size());
  out.U32(tables.successorId.size()).U32(model.unigrams.size()).U32(tables.successorId.size());
  OffsetFields contextTables(out, 5);
  OffsetFields unigramTable(out.Zeros(8), 1);
  OffsetFields bitTable(out.Write(ScoreTable()), 1);

  contextTables.Next().Array(tables.start);
  contextTables.Next().Array(tables.backOffContext);
  contextTables.Next().Array(tables.backOffWeight);
  contextTables.Next().Array(tables.successorId);
  contextTables.Next().Array(tables.successorProb);
  unigramTable.Next();
  for (const float logProbability : model.unigrams) out.U8(QuantiseScore(logProbability));
  bitTable.Next().Array(tables.expansionBits);
  return HWR::decoder::FinishComponent(out);
}

}  // namespace orla::tools

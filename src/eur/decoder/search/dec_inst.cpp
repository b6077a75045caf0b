/*
 * Runs the search over a stream of feature blocks and turns its outcome into a best path and, if
 * one was asked for, a lattice. An utterance goes through StreamDecodeStart(),
 * StreamDecodeProcFeaBlk() for each block, and StreamDecodeEnd(), which writes the results.
 * Feature blocks made here work on the frame buffers in inputs_, from which the decoding reads.
 * Scale setters pass their values on to the lattice as well, because the n-best extraction takes
 * them from there.
 */
#include "eur/decoder/search/dec_inst.h"

#include <algorithm>
#include <new>

#include "eur/decoder/search/traceback.h"

namespace HWR {

std::unique_ptr<DecInst> DecInst::Construct(DecConfig& config, OneBestArea& oneBest,
                                            LatticeCPP* lattice) {
  if (!config.model || !config.tuning.AreUsable()) return nullptr;
  std::unique_ptr<DecInst> search(new DecInst(config, oneBest, lattice));
  // The blank is known only after construction. With a network it is the id found under the
  // blank's name, and a negative one rules the search out.
  return search->inputs_.blankModel >= 0 ? std::move(search) : nullptr;
}

DecInst::DecInst(DecConfig& config, OneBestArea& oneBest, LatticeCPP* lattice)
    : config_(config),
      oneBest_(oneBest),
      lattice_(lattice),
      inputs_{config, {config.model->LanguageModel(), config.tuning.lmScale}} {
  Options& tuning = config.tuning;
  // A word-end beam wider than the main one is cut down to it. This changes the caller's config,
  // not a copy.
  tuning.weBeamWidth = std::min(tuning.mainBeamWidth, tuning.weBeamWidth);
  if (const Lstm* network = config.model->Network()) {
    inputs_.blankModel = network->GetIdByName(Lstm::kBlankName);
    inputs_.timeScale = network->GetTimeScaleFactor();
    networkMemory_ = network->CreateComputingEnvHandle();
  }
}

// The search is built on first use.
DecInstImpl& DecInst::Search() { return search_ ? *search_ : search_.emplace(inputs_); }

// Half a frame's work leaves nothing that could be gone on with, or reported.
template <typename Work>
DecInst::Result DecInst::DropUtteranceWithoutMemory(Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    // Old results go as well, so after kOutOfMemory the caller finds an empty best path and an
    // empty lattice. Other exceptions pass through.
    ClearDecInst();
    oneBest_ = {};
    if (lattice_) lattice_->ClearLattice();
    return kOutOfMemory;
  }
}

void DecInst::AddUserNet() {
  if (search_) search_->CoverTrees();
}

DecInst::Result DecInst::StreamDecodeStart(int startFrame, int segmentIndex) {
  return DropUtteranceWithoutMemory([&] {
    // Clearing comes first, as the next two calls already set up the search for the new utterance.
    ClearDecInst();
    SetDecFrameOffset(startFrame, segmentIndex);
    Search().Start();
    return kDone;
  });
}

DecInst::Result DecInst::StreamDecodeProcFeaBlk(RawFeaData& block,
                                                std::span<const int32_t> segmentPoints,
                                                bool isLast) {
  return DropUtteranceWithoutMemory([&] {
    DecInstImpl& search = Search();
    int remaining = block.PreCalc();
    search.BeginBlock(remaining, segmentPoints, isLast);
    for (; remaining > 0; --remaining) {
      block.FrameCalcBegin();
      // Stopping leaves the loop before the frame is decoded and counted, so remaining is above 0
      // and the result is kStopped, even at the last frame. An empty block gives kDone.
      if (config_.stopFlag && config_.stopFlag->IsRaised()) break;
      search.DecodeFrame();
      block.FrameCalcEnd();
    }
    // Runs after a stop too.
    block.PostCalc();
    return remaining > 0 ? kStopped : kDone;
  });
}

DecInst::Result DecInst::StreamDecodeEnd() {
  // Nothing was decoded, so the best path and the lattice stay as they are.
  if (!search_) return kDone;
  return DropUtteranceWithoutMemory([&] {
    if (const auto* last = search_->BestPath()) oneBest_ = TraceBestPath(*last, inputs_);
    // The sentence is closed only when there is a lattice to write.
    if (const auto* last = lattice_ ? search_->CloseSentence() : nullptr) {
      WriteLattice(*last, inputs_, *lattice_);
    }
    // Cleared last, because both paths were obtained from the search and are traced back before
    // this.
    ClearDecInst();
    return kDone;
  });
}

std::unique_ptr<RawFeaData> DecInst::createHMMFeaData(std::span<const float> frames,
                                                      bool useBottleneck,
                                                      std::span<float> outputCopy) {
  const HmmSet* hmms = config_.model->Hmms();
  // Less than one whole frame makes no block.
  if (!hmms || std::ssize(frames) < decoder::kFeatureDim) return nullptr;
  return std::make_unique<HMMFeaData>(frames, *hmms, inputs_.frame.features, outputCopy,
                                      useBottleneck);
}

std::unique_ptr<RawFeaData> DecInst::createLSTMFeaData(std::span<float> inputs, bool normalise) {
  const Lstm* network = config_.model->Network();
  if (!network || std::ssize(inputs) < network->InputWidth()) return nullptr;
  return std::make_unique<LSTMFeaData>(inputs, *network, config_.tuning.amScale, networkMemory_,
                                       inputs_.frame.outputs, normalise);
}

// Takes the best output of each frame, without search or language model, and drops blanks and
// repeats. The outputs a, a, blank, a, b give "aab": the second a repeats the first, while the
// blank lets the third count as a new letter.
std::u16string DecInst::MAXDecode(RawFeaData& block, int spaceCode) {
  const Lstm* network = config_.model->Network();
  if (!network) return {};

  std::u16string text;
  // Starting from the blank lets a character in the very first frame count.
  int previous = inputs_.blankModel;
  for (int remaining = block.PreCalc(); remaining > 0; --remaining) {
    block.FrameCalcBegin();
    const std::span<const float> outputs = inputs_.frame.outputs;
    const int best = static_cast<int>(std::ranges::max_element(outputs) - outputs.begin());
    if (best != inputs_.blankModel && best != previous) {
      const char16_t code = network->GetCodeById(best);
      text += code == spaceCode ? u' ' : code;
    }
    // Blanks are remembered too; otherwise a doubled letter would shrink to one.
    previous = best;
    block.FrameCalcEnd();
  }
  block.PostCalc();
  return text;
}

void DecInst::SetDecFrameOffset(int frame, int segmentIndex) {
  Search().SetFrameOffset(frame, segmentIndex);
}

void DecInst::SetDecLMScale(float scale) {
  // Needs the old scale as well as the new, so it must run before the tuning is overwritten.
  inputs_.language.Rescale(config_.tuning.lmScale, scale);
  config_.tuning.lmScale = scale;
  if (lattice_) lattice_->SetLatHdrLmScale(scale);
}

void DecInst::SetDecInsPenalty(float penalty) {
  config_.tuning.insPenalty = penalty;
  if (lattice_) lattice_->SetLatHdrWdPenalty(penalty);
}

void DecInst::SetDecAMScale(float scale) {
  config_.tuning.amScale = scale;
  // Arcs carry acoustic scores without the scale, so the lattice has to know it.
  if (lattice_) lattice_->SetLatHdrAcScale(scale);
}

DecInst::Beams DecInst::GetDecPruneBeamWidth() const {
  return {config_.tuning.mainBeamWidth, config_.tuning.weBeamWidth};
}

void DecInst::SetDecPruneBeamWidth(float main, float wordEnd) {
  config_.tuning.mainBeamWidth = main;
  // Stored a second time with its sign changed, so both must be set together.
  config_.tuning.negatedMainBeam = -main;
  config_.tuning.weBeamWidth = wordEnd;
}

void DecInst::SetDecPruneTimePenalty(float rate, float limit) {
  config_.tuning.tpRate = rate;
  config_.tuning.tpLimit = limit;
}

}  // namespace HWR

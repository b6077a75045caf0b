/*
 * Passes the calls of one decoding request on to a DecInst, with everything that it works on held
 * in one State. Construct() builds that State from the database; decoding fills oneBest and, if
 * the options ask for it, the lattice, and the two result calls read from these. Settings are kept
 * in config, on which the search is built: SetHwrDecConfig() only stores options there, and
 * UpdateHwrDecConfig() passes them on. A user vocabulary is likewise put in config first and then
 * added to the search.
 */
#include "eur/decoder/dec_mod.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "eur/decoder/db/user_vocabulary.h"
#include "eur/decoder/result/nbest.h"
#include "eur/decoder/result/sentence_writer.h"
#include "eur/decoder/search/dec_inst.h"

namespace HWR {

// The search is built on config, oneBest and lattice. Declared last, it is destroyed before them;
// and since a State stays where it was allocated, their addresses hold when Construct() moves the
// pointer.
struct DecMod::State {
  DecConfig config;
  OneBestArea oneBest;
  std::optional<LatticeCPP> lattice;
  UserDict vocabularyBuilder;
  std::unique_ptr<DecInst> search;
};

namespace {

// Empty when the type allows every character.
std::u16string_view CharactersOf(int textType) {
  switch (textType) {
    case kTypeEmail:
      return u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-_@";
    case kTypeUrl:
      return u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-:/~";
    case kTypeNumber:
      return u"0123456789+-,.";
    case kTypePhone:
      return u"0123456789+-*#()/.";
    default:
      return {};
  }
}

void MaskModels(DecConfig& config, int textType) {
  const AMBase& models = config.model->AcousticModel();
  const std::u16string_view allowed = CharactersOf(textType);
  // Every model's mask is rewritten, so a change from one type to another leaves nothing behind.
  // For kTypeNumber the model of 5 gets its language id while that of a letter gets 0; a listed
  // character without a model is passed over.
  for (int id = 0; id < models.GetModelNum(); ++id) {
    config.classMask[id] = allowed.empty() ? models.GetLangId(id) : 0;
  }
  for (const char16_t code : allowed) {
    const int id = models.GetIdByCode(code);
    if (id >= 0) config.classMask[id] = models.GetLangId(id);
  }
}

}  // namespace

DecMod::DecMod() = default;
DecMod::~DecMod() = default;

int DecMod::Construct(const EurModelDB& database, int textType, const StopSignal* stopFlag) try {
  if (state_) return kConstructedAlready;
  // Everything is built in a local State that becomes state_ only at the end. After a failure or
  // an exception state_ is still null, and Construct() can be called again.
  auto state = std::make_unique<State>();
  DecConfig& config = state->config;
  // Comes first, since the mask needs config.model and the lattice needs the options.
  HmmDB::InitDecConfigFromDB(config, database);
  config.stopFlag = stopFlag;
  MaskModels(config, textType);

  LatticeCPP* lattice = config.options.useLattice ? &state->lattice.emplace() : nullptr;
  if (lattice) {
    lattice->SetLatHdrAcScale(config.options.amScale);
    lattice->SetLatHdrLmScale(config.options.lmScale);
    lattice->SetLatHdrWdPenalty(config.options.insPenalty);
  }
  state->search = DecInst::Construct(config, state->oneBest, lattice);
  if (!state->search) return kUnusableSettings;
  state->search->SetDecTextType(static_cast<int16_t>(textType));
  state_ = std::move(state);
  return 0;
} catch (const std::bad_alloc&) {
  return kNoMemory;
}

int DecMod::ClearHWRDecMod() {
  if (state_) state_->search->ClearDecInst();
  return 0;
}

int DecMod::ReleaseHWRDecMod() {
  state_.reset();
  return 0;
}

std::unique_ptr<RawFeaData> DecMod::createHMMFeaData(std::span<const float> frames,
                                                     bool useBottleneck,
                                                     std::span<float> outputCopy) {
  return state_ ? state_->search->createHMMFeaData(frames, useBottleneck, outputCopy) : nullptr;
}

std::unique_ptr<RawFeaData> DecMod::createLSTMFeaData(std::span<float> inputs, bool normalise) {
  return state_ ? state_->search->createLSTMFeaData(inputs, normalise) : nullptr;
}

int DecMod::DecodeHWRDecMod(RawFeaData* block, std::span<const int32_t> segmentPoints, int flags,
                            int startFrame, int segmentIndex) {
  if (!state_) return 0;
  DecInst& search = *state_->search;
  const bool isLast = (flags & kLastBlock) != 0;
  // With segment pruning off, the search gets no points, whatever the caller passed.
  if (state_->config.tuning.segPrune == 0) segmentPoints = {};

  // The previous line's results survive until here, so they must be read before the next first
  // block. Flags of 5 handle a line in one block: reset, start, decode and end. An error returns
  // at once, without StreamDecodeEnd().
  if ((flags & kFirstBlock) != 0) {
    state_->oneBest = {};
    if (state_->lattice) state_->lattice->ClearLattice();
    if (const int error = search.StreamDecodeStart(startFrame, segmentIndex)) return error;
  }
  if (block) {
    if (const int error = search.StreamDecodeProcFeaBlk(*block, segmentPoints, isLast)) {
      return error;
    }
  }
  return isLast ? search.StreamDecodeEnd() : DecInst::kDone;
}

std::u16string DecMod::MAXDecode(RawFeaData& block) {
  return state_ ? state_->search->MAXDecode(block, GetHwrDecSpaceCode()) : u"";
}

int DecMod::CvtResultHWRDecMod(const FrameInfo& mapper, HwrSentRst& result,
                               HwrSentHyp& sentence) const {
  if (!state_) return kNotConstructed;
  decoder::ConvertOneBest(state_->config, state_->oneBest, mapper, result, sentence);
  return sentence.words.empty() ? 0 : 1;
}

int DecMod::ProcessLattice(const FrameInfo& mapper, HwrSentRst& result) {
  if (!state_) return kNotConstructed;
  // A decoder built without a lattice has 0 sentences, which is no error, while a lattice that
  // stayed empty is one. Its value of -1 is also that of kNotConstructed.
  if (!state_->lattice) return 0;
  LatticeCPP& lattice = *state_->lattice;
  if (lattice.IsEmpty()) return kNoUsableLattice;
  lattice.SortLattice();
  if (!lattice.CheckLatAlign()) return kMisalignedLattice;
  if (state_->config.tuning.isCharLoop != 0) return kNoUsableLattice;
  return Nbest::GetNBestRst(state_->config, mapper, result, lattice);
}

void DecMod::SetHwrDecRange(uint16_t range) {
  if (state_) state_->search->SetDecRange(range);
}

void DecMod::SetHwrDecTextType(int textType) {
  if (!state_ || textType == state_->config.textType) return;
  MaskModels(state_->config, textType);
  state_->search->SetDecTextType(static_cast<int16_t>(textType));
}

float DecMod::GetHwrDecLMScale() const { return state_ ? state_->search->GetDecLMScale() : 0; }

void DecMod::SetHwrDecLMScale(float scale) {
  if (state_) state_->search->SetDecLMScale(scale);
}

void DecMod::GetHwrDecPruneBeam(float& main, float& wordEnd) const {
  if (!state_) return;
  const DecInst::Beams beams = state_->search->GetDecPruneBeamWidth();
  main = beams.main;
  wordEnd = beams.wordEnd;
}

void DecMod::SetHwrDecPruneBeam(float main, float wordEnd) {
  if (state_) state_->search->SetDecPruneBeamWidth(main, wordEnd);
}

void DecMod::UpdateHwrDecConfig(int languageId, int textType, uint16_t range) {
  if (!state_) return;
  DecConfig& config = state_->config;
  // A new text type alone ends here too; SetHwrDecTextType() is the call for that. Options from
  // SetHwrDecConfig() likewise wait until the language or the range differs from the one in
  // config.
  if (languageId == config.langId && range == config.codeRange) return;

  DecInst& search = *state_->search;
  search.SetDecLangId(languageId);
  search.SetDecRange(range);
  SetHwrDecTextType(textType);

  Options& options = config.options;
  search.SetDecPruneBeamWidth(options.mainBeamWidth, options.weBeamWidth);
  search.SetDecInsPenalty(options.insPenalty);
  search.SetDecAMScale(options.amScale);
  search.SetDecPruneTimePenalty(options.tpRate, options.tpLimit);
  search.SetDecPrunePredictedBeamMargin(options.pbpMargin);
  config.tuning.isCharLoop = options.isCharLoop;

  // Numbers follow no language. The scale stays 0 for this decoder.
  if (textType == kTypeNumber || textType == kTypePhone) options.lmScale = 0;
  // Compared with the scale that the search has now. A difference of up to 1e-5 counts as none:
  // going from 0.5 to 0.500005 changes nothing.
  if (std::abs(options.lmScale - search.GetDecLMScale()) > 1e-5F) {
    search.SetDecLMScale(options.lmScale);
  }
}

int DecMod::SetHwrDecConfig(std::optional<std::string_view> text) {
  if (!state_) return kNotConstructed;
  DecConfig& config = state_->config;
  // Parsed into a fresh object, so nothing carries over from the old options, and an unusable text
  // leaves config untouched. Only a missing text falls back on the database's; an empty one is
  // parsed as it is.
  Options options;
  const int code =
      GlobalOptions::SetGlobalOptions(options, nullptr, text.value_or(config.model->ConfigText()));
  if (!options.AreUsable()) return kUnusableSettings;
  config.options = options;
  return code;
}

decoder::ModelKind DecMod::GetHwrDecAMType() const {
  return state_ ? state_->config.model->type() : decoder::ModelKind::kNone;
}

std::span<const float> DecMod::GetHwrDecInputMean() const {
  const Lstm* network = state_ ? state_->config.model->Network() : nullptr;
  return network ? network->GetInputMean() : std::span<const float>();
}

std::span<const float> DecMod::GetHwrDecInputInvStdVar() const {
  const Lstm* network = state_ ? state_->config.model->Network() : nullptr;
  return network ? network->GetInputInvStdVar() : std::span<const float>();
}

int DecMod::GetHwrDecSpaceCode() const {
  return state_ ? state_->config.options.spaceCode : kNotConstructed;
}

int DecMod::IsNatrualWord(std::u16string_view word, int& failPosition) const {
  if (!state_) return kNotConstructed;
  const EurModelDB& database = *state_->config.model;
  const auto match = decoder::MatchWord(database.Tree(), database.AcousticModel(), word);
  // Written only on a miss; for a word of the lexicon the caller's value stays.
  if (!match.isWord) failPosition = match.FailPosition();
  return match.isWord ? 1 : 0;
}

int DecMod::GenerateUserVoc(std::u16string_view words) {
  if (!state_) return kNotConstructed;
  return state_->vocabularyBuilder.CreateUrTree(*state_->config.model, words);
}

int DecMod::SaveUserVoc(std::span<std::byte> buffer) {
  // The size that WriteCompact() returns on success becomes 0, and its negative errors pass
  // through: 5000 gives 0, -2 gives -2.
  return state_ ? std::min(state_->vocabularyBuilder.WriteCompact(buffer), 0) : kNotConstructed;
}

int DecMod::LoadUserVoc(Bytes buffer) {
  if (!state_ || buffer.data() == nullptr) return kNotConstructed;
  DecConfig& config = state_->config;
  if (config.userTree) return kLoadedAlready;
  try {
    config.userTree = decoder::OpenUserVoc(buffer, *config.model);
    if (!config.userTree) return kBadUserVoc;
    state_->search->AddUserNet();
    return 0;
  } catch (const std::bad_alloc&) {
    // AddUserNet() may have thrown with the tree already in place. Were it left there, the next
    // try would give kLoadedAlready.
    config.userTree.reset();
    return kNoMemoryForVoc;
  }
}

int DecMod::ReleaseUserVoc() {
  if (!state_) return kNotConstructed;
  if (!state_->config.userTree) return kNoUserVoc;
  // Clears what LoadUserVoc() tests, so another vocabulary can be loaded afterwards.
  state_->config.userTree.reset();
  state_->search->RemoveUserNet();
  return 0;
}

}  // namespace HWR

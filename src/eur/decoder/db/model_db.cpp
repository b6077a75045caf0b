#include "eur/decoder/db/model_db.h"

#include "eur/decoder/model/hmm_set.h"
#include "eur/decoder/model/recurrent_net.h"

namespace HWR {

using decoder::ModelKind;

namespace {

std::unique_ptr<const AMBase> LoadHmms(const HwrDB& db) {
  auto set = LoadHmmSetAPK(db.getMappedType(ComponentID::kHmmSet));
  if (!set) return nullptr;
  const auto tables = LoadProbTableAPK(db.getMappedType(ComponentID::kProbTables), set->stateCount);
  const Bytes storedBottleneck = db.getMappedType(ComponentID::kBottleneck);
  const auto bottleneck = LoadBNModelAPK(storedBottleneck);
  if (!tables || (!storedBottleneck.empty() && !bottleneck)) return nullptr;
  return std::make_unique<HmmSet>(std::move(*set), ProbTableState(bottleneck, *tables));
}

std::unique_ptr<const AMBase> LoadNetwork(const HwrDB& db) {
  auto network = LoadLstmAPK(db.getMappedType(ComponentID::kRecurrentNet));
  return network ? std::make_unique<Lstm>(std::move(*network)) : nullptr;
}

}  // namespace

std::unique_ptr<const EurModelDB> EurModelDB::Open(Bytes buffer) {
  HwrDB db;
  if (!db.mapToBuffer(buffer)) return nullptr;

  auto acousticModel = db.type() == ModelKind::kHmm ? LoadHmms(db) : LoadNetwork(db);
  const auto ngram = LoadNGramApkBin(db.getMappedType(ComponentID::kNGram));
  const auto lookAhead = LoadFromBuffer(db.getMappedType(ComponentID::kLookAhead));
  if (!acousticModel || !ngram || !lookAhead) return nullptr;

  const decoder::TreeLimits limits{acousticModel->GetModelNum(), ngram->LmIdCount()};
  const auto tree = LoadLexTreeApkBin(db.getMappedType(ComponentID::kLexTree), *lookAhead, limits);
  if (!tree) return nullptr;
  return std::unique_ptr<const EurModelDB>(
      new EurModelDB(std::move(db), std::move(acousticModel), NGram(*ngram), *tree));
}

EurModelDB::EurModelDB(HwrDB components, std::unique_ptr<const AMBase> acousticModel, NGram ngram,
                       const DBLexTree& tree)
    : components_(std::move(components)),
      acousticModel_(std::move(acousticModel)),
      ngram_(std::move(ngram)),
      tree_(tree),
      configText_(decoder::TextIn(components_.getMappedType(ComponentID::kConfigText)
                                      .subspan(decoder::kComponentHeaderSize))),
      cases_(acousticModel_->FillIdMapper()) {
  GlobalOptions::SetGlobalOptions(options_, nullptr, configText_);
  acousticModel_->SetConnect(pairs_, getLangID());
}

const HmmSet* EurModelDB::Hmms() const {
  return type() == ModelKind::kHmm ? static_cast<const HmmSet*>(acousticModel_.get()) : nullptr;
}

const Lstm* EurModelDB::Network() const {
  return type() == ModelKind::kRecurrent ? static_cast<const Lstm*>(acousticModel_.get()) : nullptr;
}

}  // namespace HWR

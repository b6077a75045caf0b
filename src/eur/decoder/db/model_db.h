// A European database, checked once and then only read. It views the file's bytes, which must
// outlive it, and holds what is derived from them; any number of decoders may share it.
#pragma once

#include <memory>
#include <string_view>

#include "eur/decoder/db/decoder_options.h"
#include "eur/decoder/db/hwr_db.h"
#include "eur/decoder/db/lex_tree.h"
#include "eur/decoder/db/ngram.h"
#include "eur/decoder/model/acoustic_model.h"

namespace HWR {

class HmmSet;
class Lstm;

class EurModelDB {
 public:
  // Null when the bytes are not a sound database.
  static std::unique_ptr<const EurModelDB> Open(Bytes buffer);

  decoder::ModelKind type() const { return components_.type(); }
  int16_t getLangID() const { return components_.getLangID(); }
  static constexpr uint16_t getRange() { return HwrDB::getRange(); }

  std::string_view ConfigText() const { return configText_; }
  // As the text sets them. They may still be unfit for a search: see Options::AreUsable().
  const Options& StoredOptions() const { return options_; }

  const DBLexTree& Tree() const { return tree_; }
  const NGram& LanguageModel() const { return ngram_; }
  const AMBase& AcousticModel() const { return *acousticModel_; }
  // The same model by its kind; null for the other kind.
  const HmmSet* Hmms() const;
  const Lstm* Network() const;

  const decoder::CaseMaps& Cases() const { return cases_; }
  // Whether a word may begin with model `second` right after one that ended with `first`.
  bool MayFollow(int first, int second) const {
    return pairs_[first * acousticModel_->GetModelNum() + second] != 0;
  }

 private:
  EurModelDB(HwrDB components, std::unique_ptr<const AMBase> acousticModel, NGram ngram,
             const DBLexTree& tree);

  HwrDB components_;
  std::unique_ptr<const AMBase> acousticModel_;
  NGram ngram_;
  DBLexTree tree_;
  std::string_view configText_;
  Options options_;
  decoder::CaseMaps cases_;
  decoder::PairMatrix pairs_;
};

}  // namespace HWR

// Writes a European database: acoustic models, a lexicon, an n-gram and the decoder's tuning.
#pragma once

#include <string>
#include <variant>

#include "core/language.h"
#include "writers/eur_lexicon.h"
#include "writers/eur_models.h"
#include "writers/eur_ngram.h"

namespace orla::tools {

struct EurDatabase {
  int16_t langId = HWR::kLangEnglishUs;
  std::string config;  // "KEY=value;KEY=value"
  std::variant<HmmModels, RecurrentModels> models;
  EurLexicon lexicon;
  EurNGram ngram;
  int32_t version = 1;

  const EurAlphabet& Alphabet() const;
};

HWR::Image WriteEurDatabase(const EurDatabase& database);

// The two halves of that, for a test that wants to change, drop or add a component in between. The
// first gives the components between the info component and the end mark.
using EurComponents = std::vector<HWR::Image>;
EurComponents MakeEurComponents(const EurDatabase& database);
HWR::Image AssembleEurDatabase(int16_t langId, const EurComponents& components,
                               int32_t version = 1);

}  // namespace orla::tools

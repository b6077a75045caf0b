#include "writers/eur_database.h"

#include "writers/trailer.h"

namespace orla::tools {

using HWR::ByteWriter;
using HWR::ComponentID;
using HWR::Image;
namespace decoder = HWR::decoder;

namespace {

constexpr int kFirstComponentOffset = 48;

EurComponents ModelComponents(const HmmModels& models) {
  EurComponents components{HmmSetComponent(models), ProbTableComponent(models)};
  if (models.bottleneck) components.push_back(BottleneckComponent(*models.bottleneck));
  return components;
}

EurComponents ModelComponents(const RecurrentModels& models) {
  return {RecurrentNetComponent(models)};
}

Image ConfigComponent(std::string_view text) {
  ByteWriter out = decoder::StartComponent(ComponentID::kConfigText);
  return decoder::FinishComponent(out.Array(text).U8(0));
}

Image LookAheadComponent(std::span<const uint8_t> bytes) {
  ByteWriter out = decoder::StartComponent(ComponentID::kLookAhead);
  decoder::WriteLookAheadTable(out, bytes);
  return decoder::FinishComponent(out);
}

Image Padded(const Image& component) {
  return decoder::FinishComponent(ByteWriter().Array(component).Align(8));
}

}  // namespace

const EurAlphabet& EurDatabase::Alphabet() const {
  return std::visit([](const auto& kind) -> const EurAlphabet& { return kind.alphabet; }, models);
}

EurComponents MakeEurComponents(const EurDatabase& database) {
  const decoder::TreeLayout tree = BuildLexTree(database.lexicon, database.Alphabet());
  EurComponents components =
      std::visit([](const auto& kind) { return ModelComponents(kind); }, database.models);
  components.insert(components.begin(), ConfigComponent(database.config));
  components.push_back(decoder::LexTreeComponent(tree, decoder::LookAheadPlace::kOwnComponent));
  components.push_back(NGramComponent(database.ngram));
  components.push_back(LookAheadComponent(tree.lookAhead));
  return components;
}

Image AssembleEurDatabase(int16_t langId, const EurComponents& components, int32_t version) {
  ByteWriter out;
  out.I32(decoder::kLanguageRecordOffset).I32(kFirstComponentOffset);
  out.Align(decoder::kLanguageRecordOffset).I16(langId).Align(kFirstComponentOffset);
  out.Array(decoder::InfoComponent());
  for (const Image& component : components) out.Array(Padded(component));
  // Without the end mark the trailer would be taken for a component.
  out.Array(decoder::EndMarkComponent());
  WriteTrailer(out, version);
  return out.Finish();
}

Image WriteEurDatabase(const EurDatabase& database) {
  return AssembleEurDatabase(database.langId, MakeEurComponents(database), database.version);
}

}  // namespace orla::tools

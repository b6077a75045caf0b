/*
 * Binds two Gaussian mixture models to sections of bytes, as array views taken in the order the
 * section holds them. Each Construct refuses a second call, loads into a local record and passes
 * it on only if every read fitted.
 */
#include "core/model_views.h"

#include "core/language.h"

namespace HWR {
namespace {

std::optional<stGmmModelHcr> LoadGmmModel(Bytes section, int64_t features) {
  stGmmModelHcr model;
  // A language without this model gets an empty record, which counts as success.
  if (features == 0) return model;

  ByteReader in(section);
  model.FeatureMean = in.Array<float>(features);
  model.FeatureVar = in.Array<float>(features);
  // A component takes 2 * features + 2 floats in each of two mixtures: with 34 features, 140
  // floats or 560 bytes. A smaller remainder is left unread.
  const int64_t components = in.Remaining() / 4 / (4 * features + 4);
  for (Mixture* mixture : {&model.conj, &model.seg}) {
    mixture->Weight = in.Array<float>(components);
    mixture->Mean = in.Array<float>(components * features);
    mixture->Var = in.Array<float>(components * features);
    mixture->Const = in.Array<float>(components);
  }
  model.MixtureNum = static_cast<int32_t>(components);
  return in.ok() ? std::optional(model) : std::nullopt;
}

}  // namespace

int GmmFeatureCount(int langId, bool overlaid) {
  // Must come first, or overlaid Chinese would get its ordinary count below.
  if (IsChinese(langId) && overlaid) return 42;
  if (langId == kLangChineseSimplified) return 34;
  if (IsTraditionalChinese(langId)) return 32;
  if (IsJapanese(langId)) return 41;
  return IsKorean(langId) ? 33 : 0;
}

int GmmModel::Construct(Bytes section, int langId, bool overlaid) {
  if (IsConstructed()) return Fail(kErrConstructed, Record::kConstructName, 0);
  const auto model = LoadGmmModel(section, GmmFeatureCount(langId, overlaid));
  return model ? ConstructRecord(*model) : Fail(kErrBinding, Record::kConstructName, 0);
}

std::optional<stCcdModelHcr> hcrLoadCcdModel(Bytes section) {
  ByteReader in(section);
  stCcdModelHcr model{.Mixture = in.I32(), .RawDim = in.I32(), .RealDim = in.I32()};
  model.ActiveFeatureTable = in.Array<uint8_t>(model.RawDim);
  // The byte table may end off a 4-byte boundary: 162 entries leave 2 bytes to skip.
  model.FeatureMean = in.Align(4).Array<float>(model.RealDim);
  model.FeatureVar = in.Array<float>(model.RealDim);
  const int64_t values = int64_t{model.Mixture} * model.RealDim;
  for (Mixture& mixture : model.classes) {
    mixture.Weight = in.Array<float>(model.Mixture);
    mixture.Const = in.Array<float>(model.Mixture);
    mixture.Mean = in.Array<float>(values);
    mixture.Var = in.Array<float>(values);
  }
  // Checked before the loop below, which reads RawDim entries of the table.
  if (!in.ok() || model.RawDim > kMaxJudgeFeatures) return std::nullopt;

  // The feature arrays hold RealDim values, one for each feature marked as used.
  int active = 0;
  for (int i = 0; i < model.RawDim; ++i) active += model.ActiveFeatureTable[i] != 0 ? 1 : 0;
  return active == model.RealDim ? std::optional(model) : std::nullopt;
}

int EngJudgeModel::Construct(Bytes section) {
  if (IsConstructed()) return Fail(kErrConstructed, Record::kConstructName, 0);
  const auto model = hcrLoadCcdModel(section);
  return model ? ConstructRecord(*model) : Fail(kErrBinding, Record::kConstructName, 0);
}

Mixture EngJudgeModel::Class(int c) const {
  const Record* record = Data();
  return record != nullptr && InRange(c, 0, 1) ? record->classes[c] : Mixture();
}

}  // namespace HWR

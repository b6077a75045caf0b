// Views of the two Gaussian mixture models in a CJK database. They copy nothing, so the database
// must outlive them.
#pragma once

#include <array>
#include <optional>

#include "core/byte_reader.h"
#include "core/two_phase.h"

namespace HWR {

using Floats = PackedArray<float>;

// A mixture of diagonal Gaussians. A vector x costs the least, over the components m, of
// Const[m] - Weight[m] + sum((x - Mean[m])² Var[m]).
struct Mixture {
  Floats Weight;
  Floats Const;
  Floats Mean;  // component by component
  Floats Var;   // inverse variances, in the same order
};

// The length of the segmentation model's feature vector; 0 for a language that has none.
int GmmFeatureCount(int langId, bool overlaid);

struct stGmmModelHcr {
  static constexpr FunctionName kClassName = "GmmModel";
  static constexpr FunctionName kConstructName = "GmmModel::Construct";

  Floats FeatureMean;
  Floats FeatureVar;  // a multiplier: 1 / standard deviation
  Mixture seg;        // a cut between two characters
  Mixture conj;       // a joint inside one
  Floats LDA;         // No database has one.
  int32_t MixtureNum = 0;

  void Reset() { *this = {}; }
};

class GmmModel : public TwoPhase<stGmmModelHcr> {
  using Record = stGmmModelHcr;

 public:
  // The section's size gives the number of components. One too short for the two feature arrays
  // is refused with error 29.
  int Construct(Bytes section, int langId, bool overlaid);

  int GetMixtureNum() const { return Get(&Record::MixtureNum); }
  Floats GetFeatureMean() const { return Get(&Record::FeatureMean); }
  Floats GetFeatureVar() const { return Get(&Record::FeatureVar); }
  Floats GetLDA() const { return Get(&Record::LDA); }

  Mixture Seg() const { return Get(&Record::seg); }
  Floats GetSegWeight() const { return Seg().Weight; }
  Floats GetSegMean() const { return Seg().Mean; }
  Floats GetSegVar() const { return Seg().Var; }
  Floats GetSegConst() const { return Seg().Const; }
  float GetSegWeight(int component) const { return GetSegWeight().ValueOrZero(component); }
  float GetSegConst(int component) const { return GetSegConst().ValueOrZero(component); }

  Mixture Conj() const { return Get(&Record::conj); }
  Floats GetConjWeight() const { return Conj().Weight; }
  Floats GetConjMean() const { return Conj().Mean; }
  Floats GetConjVar() const { return Conj().Var; }
  Floats GetConjConst() const { return Conj().Const; }
  float GetConjWeight(int component) const { return GetConjWeight().ValueOrZero(component); }
  float GetConjConst(int component) const { return GetConjConst().ValueOrZero(component); }

  void Reset() { ResetRecord(); }
};

// The features that the search for Latin words can offer its model.
inline constexpr int kMaxJudgeFeatures = 162;

struct stCcdModelHcr {
  static constexpr FunctionName kClassName = "EngJudgeModel";
  static constexpr FunctionName kConstructName = "EngJudgeModel::Construct";

  int32_t Mixture = 0;                      // components a class
  int32_t RawDim = 0;                       // features offered
  int32_t RealDim = 0;                      // features used
  PackedArray<uint8_t> ActiveFeatureTable;  // for each offered feature, nonzero when it is used
  Floats FeatureMean;
  Floats FeatureVar;
  std::array<HWR::Mixture, 2> classes;  // Latin, then not Latin

  void Reset() { *this = {}; }
};

// Nothing when the section's counts do not fit it or each other.
std::optional<stCcdModelHcr> hcrLoadCcdModel(Bytes section);

// Decides whether a stretch of CJK ink is a Latin word.
class EngJudgeModel : public TwoPhase<stCcdModelHcr> {
  using Record = stCcdModelHcr;

 public:
  // A section whose counts do not fit it is refused with error 29.
  int Construct(Bytes section);

  int GetMixture() const { return Get(&Record::Mixture); }
  int GetRawDim() const { return Get(&Record::RawDim); }
  int GetRealDim() const { return Get(&Record::RealDim); }
  int GetActiveFeatureTable(int i) const { return Get(&Record::ActiveFeatureTable).ValueOrZero(i); }
  float GetFeatureMean(int i) const { return Get(&Record::FeatureMean).ValueOrZero(i); }
  float GetFeatureVar(int i) const { return Get(&Record::FeatureVar).ValueOrZero(i); }

  // Empty for a class other than 0 and 1.
  Mixture Class(int c) const;
  float GetWeight(int c, int component) const { return Class(c).Weight.ValueOrZero(component); }
  float GetConst(int c, int component) const { return Class(c).Const.ValueOrZero(component); }
  Floats GetMean(int c) const { return Class(c).Mean; }
  Floats GetVar(int c) const { return Class(c).Var; }
};

}  // namespace HWR

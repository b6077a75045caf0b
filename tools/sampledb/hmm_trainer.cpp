// Viterbi training, directly in the stored form: features are cut to levels, and each component
// picks, for each dimension, one Gaussian of a fixed grid.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sampledb/eur_trainers.h"
#include "sampledb/parallel.h"

namespace orla::sampledb {
namespace {

using HWR::decoder::kFeatureDim;
using HWR::decoder::kFeatureLevels;
using HWR::decoder::kGaussiansPerDim;
using tools::HmmState;
using tools::MixtureComponent;

// Rounds 0 to 2 fit one component, round 3 splits each state into at most four, and rounds 4 to 6
// refine them.
constexpr int kRounds = 7;
constexpr int kRoundsWithOneComponent = 3;
constexpr int kComponents = 4;
constexpr float kImpossible = -1e30F;

// A feature is rounded to the nearest level: 0.03 gives 31.8 and so level 32, whose centre is
// 0.05.
constexpr float kLowestLevel = -3.15F;
constexpr float kLevelStep = 0.1F;

// 100 x the log density, by level and Gaussian. All are negative, so the scorer may give up early.
Matrix MakeScoreTable() {
  // At 0.42 the peak density is just below 1 and scores -5. A deviation under about 0.399 would
  // make the peak score positive.
  constexpr std::array kDeviations = {0.42, 0.6, 0.85, 1.25};
  Matrix table(kFeatureLevels, kGaussiansPerDim);
  for (int gaussian = 0; gaussian < kGaussiansPerDim; ++gaussian) {
    // Four neighbours share a mean and differ in deviation: Gaussian 50 has place 0, hence mean 0,
    // and deviation 0.85.
    const int place = gaussian / 4 - 12;
    const double deviation = kDeviations[gaussian % 4];
    for (int level = 0; level < kFeatureLevels; ++level) {
      const double z = (kLowestLevel + kLevelStep * level - 0.2 * place) / deviation;
      const double logDensity = -z * z / 2 - std::log(deviation * std::sqrt(2 * std::numbers::pi));
      // The floor keeps an entry at -600 or above, so a single stray feature can only cost so
      // much.
      table(level, gaussian) = static_cast<float>(std::round(100 * std::max(logDensity, -6.0)));
    }
  }
  return table;
}

const Matrix& ScoreTable() {
  static const Matrix table = MakeScoreTable();
  return table;
}

// Trains the model of one character.
class HmmTrainer {
 public:
  // Gathers this character's frames from all lines into one block and renumbers each example to
  // count from the block's start. Matrices are stored column by column, so a run of frames is
  // copied in one piece, provided that a frame has kFeatureDim values.
  HmmTrainer(int model, std::span<const TrainingLine> lines) {
    std::vector<float> values;
    for (const TrainingLine& line : lines) {
      for (const CharFrames& character : line.chars) {
        if (character.model != model) continue;
        examples_.push_back(
            {model, static_cast<int>(values.size() / kFeatureDim), character.count});
        const float* first = line.frames.col(character.first).data();
        values.insert(values.end(), first, first + ptrdiff_t{character.count} * kFeatureDim);
      }
    }
    const auto frames = Matrix::Map(values.data(), kFeatureDim, std::ssize(values) / kFeatureDim);
    levels_ = ((frames.array() - kLowestLevel) / kLevelStep).round().max(0).min(kFeatureLevels - 1);
  }

  std::vector<HmmState> Train() {
    // A character that never reached the decoder gets a model that nothing matches.
    if (examples_.empty()) return {{.mixture = {{.constant = -100000}}}};

    const int stateCount = StateCount();
    // Shorter examples cannot pass through all the states. StateCount picks a number that some
    // example reaches, so at least one remains. The frames of dropped examples stay in levels_ but
    // are not visited.
    std::erase_if(examples_, [&](const CharFrames& example) { return example.count < stateCount; });
    states_.resize(stateCount);
    for (int round = 0; round < kRounds; ++round) {
      std::vector<Members> visits(stateCount);
      for (const CharFrames& example : examples_) {
        const std::vector<int> path = round == 0 ? EvenPath(example) : BestPath(example);
        for (int t = 0; t < example.count; ++t) visits[path[t]].push_back(example.first + t);
      }
      for (int i = 0; i < stateCount; ++i) Fit(states_[i], levels_(Eigen::all, visits[i]), round);
    }
    return states_;
  }

 private:
  // No state may be skipped, so there can be no more than a short example has frames.
  int StateCount() {
    std::ranges::stable_sort(examples_, {}, &CharFrames::count);
    // Six tenths of the mean length: 1500 frames in 100 examples give 9. The limit below is then
    // the length of the third shortest, at 100 / 50 = 2 in the sorted list; if that is 7, there
    // are 7 states.
    const auto typical = static_cast<int>(levels_.cols() * 6 / 10 / std::ssize(examples_));
    return std::min(std::clamp(typical, 3, 12), examples_[examples_.size() / 50].count);
  }

  std::vector<int> EvenPath(const CharFrames& example) const {
    std::vector<int> path(example.count);
    for (int t = 0; t < example.count; ++t) {
      // Seven frames over three states give 0, 0, 0, 1, 1, 2, 2. An example has at least as many
      // frames as there are states, so none is left out.
      path[t] = t * static_cast<int>(states_.size()) / example.count;
    }
    return path;
  }

  // Viterbi alignment: the best path that starts in the first state, ends in the last and moves on
  // by at most one state a frame. Each state thus gets a frame from each example, and Fit never
  // divides by zero frames.
  std::vector<int> BestPath(const CharFrames& example) const {
    const int stateCount = static_cast<int>(states_.size());
    Matrix best = Matrix::Constant(stateCount, example.count, kImpossible);
    const auto staying = [&](int s, int t) { return best(s, t - 1) + states_[s].selfLoop; };
    const auto entering = [&](int s, int t) {
      return s > 0 ? best(s - 1, t - 1) + states_[s - 1].forward : kImpossible;
    };
    for (int t = 0; t < example.count; ++t) {
      for (int s = 0; s < std::min(t + 1, stateCount); ++s) {
        const float emission = Scores(states_[s], levels_.col(example.first + t)).maxCoeff();
        // The scale sets the table's scores against the transition logs: an emission of -700 adds
        // -1.4, while moving on at the lowest chance of 0.1 adds -2.3.
        best(s, t) =
            (t > 0 ? std::max(staying(s, t), entering(s, t)) : 0) + kHmmScoreScale * emission;
      }
    }

    std::vector<int> path(example.count);
    // Walks back by comparing the same two scores again instead of storing the choices. Where s
    // equals t, staying is impossible and the path must step back, so it reaches state 0 by frame
    // 0, whose entry keeps its initial 0.
    for (int t = example.count - 1, s = stateCount - 1; t > 0; --t) {
      path[t] = s;
      if (entering(s, t) > staying(s, t)) --s;
    }
    return path;
  }

  // Of each component.
  static Vector Scores(const HmmState& state, const Eigen::Ref<const Vector>& frame) {
    const Matrix& table = ScoreTable();
    Vector scores(state.mixture.size());
    for (int i = 0; i < scores.size(); ++i) {
      scores[i] = static_cast<float>(state.mixture[i].constant);
      for (int dim = 0; dim < kFeatureDim; ++dim) {
        scores[i] += table(static_cast<int>(frame[dim]), state.mixture[i].gaussians[dim]);
      }
    }
    return scores;
  }

  static MixtureComponent FitComponent(const Matrix& frames, const Members& members) {
    const double weight = static_cast<double>(members.size()) / static_cast<double>(frames.cols());
    MixtureComponent component{.constant = static_cast<int32_t>(100 * std::log(weight))};
    for (int dim = 0; dim < kFeatureDim; ++dim) {
      Vector histogram = Vector::Zero(kFeatureLevels);
      for (const int frame : members) ++histogram[static_cast<int>(frames(dim, frame))];
      int gaussian = 0;
      // The product sums the scores of all members' levels for each Gaussian, so the largest entry
      // marks the one that fits this dimension best.
      Vector(ScoreTable().transpose() * histogram).maxCoeff(&gaussian);
      component.gaussians[dim] = static_cast<uint8_t>(gaussian);
    }
    return component;
  }

  void Fit(HmmState& state, const Matrix& frames, int round) const {
    std::vector<Members> groups;
    if (round <= kRoundsWithOneComponent) {
      groups = KMeans(frames, round < kRoundsWithOneComponent ? 1 : kComponents);
    } else {
      std::vector<int> best(frames.cols());
      // Scores with the mixture of the round before, which therefore may be cleared only
      // afterwards. Components that win no frame disappear.
      for (int i = 0; i < frames.cols(); ++i) Scores(state, frames.col(i)).maxCoeff(&best[i]);
      groups = GroupBy(best, kComponents);
    }
    state.mixture.clear();
    for (const Members& members : groups) state.mixture.push_back(FitComponent(frames, members));

    // Each example leaves the state once, so 50 examples with 200 frames here give 0.25. Without
    // the limits, a state with one frame for each example would give 1, and the logarithm for
    // staying would be infinite.
    const float leaving = std::clamp(
        static_cast<float>(examples_.size()) / static_cast<float>(frames.cols()), 0.1F, 0.9F);
    state.forward = std::log(leaving);
    state.selfLoop = std::log(1 - leaving);
  }

  Matrix levels_;  // the frames of all examples
  std::vector<CharFrames> examples_;
  std::vector<HmmState> states_;
};

}  // namespace

tools::HmmModels TrainHmms(const tools::EurAlphabet& alphabet,
                           std::span<const TrainingLine> lines) {
  tools::HmmModels models{.alphabet = alphabet};
  // A character's states stand at its position in the alphabet, which is also the model number in
  // the lines.
  models.states = InParallel(alphabet.size(), [&](size_t model) {
    return HmmTrainer(static_cast<int>(model), lines).Train();
  });
  for (int dim = 0; dim < kFeatureDim; ++dim) {
    for (int level = 0; level < kFeatureLevels; ++level) {
      // The centre of a level times 10000, the same for every dimension: level 0 is -3.15. A
      // change to kLowestLevel or kLevelStep has to be made here too.
      models.levels[dim * kFeatureLevels + level] = -31500 + 1000 * level;
      for (int gaussian = 0; gaussian < kGaussiansPerDim; ++gaussian) {
        models.Prob(dim, level, gaussian) = static_cast<int16_t>(ScoreTable()(level, gaussian));
      }
    }
  }
  return models;
}

}  // namespace orla::sampledb

/*
 * Builds the model's frames in two stages. Raw integer frames are filled and the points are split
 * into sub-strokes; then each chosen feature is gathered through all frames, normalised as one
 * course and written to its own place in the flat output. Values of a sub-stroke are repeated for
 * each of its points to line up with the raw frames. The order in which courses are stored fixes
 * the layout of a frame.
 */
#include "eur/decoder/features/hmm_feature.h"

#include "core/error.h"
#include "eur/decoder/db/db_format.h"
#include "eur/decoder/features/column_features.h"
#include "eur/decoder/features/directional_elements.h"
#include "eur/decoder/features/normalise.h"
#include "eur/decoder/features/online_features.h"
#include "eur/decoder/features/substrokes.h"

namespace HWR::HMMFeature {
namespace {

using decoder::kFeatureDim;

constexpr int kDerivativeWindow = 3;

// A model's frame: these raw values, these measures of the point's sub-stroke, and these changes.
constexpr int kRawDims[] = {0,  1,  2,  3,  4,  5,  7,  8,  10, 11, 13, 14, 15, 16, 19, 20, 21,
                            22, 23, 24, 26, 27, 29, 31, 32, 33, 36, 37, 39, 42, 45, 50, 53, 56};
constexpr float SubStroke::*kMeasures[] = {&SubStroke::length, &SubStroke::deviation};
constexpr float SubStroke::*kChanges[] = {&SubStroke::points, &SubStroke::length,
                                          &SubStroke::deviation, &SubStroke::angle};
// The lists give 34 + 2 + 4 = 40 values, so the calls of `store` fill a frame exactly.
static_assert(std::size(kRawDims) + std::size(kMeasures) + std::size(kChanges) == kFeatureDim);

// One feature, normalised, through all frames.
using Course = std::vector<int32_t>;

int ExtractFeat_AddDEF(InkView points, InkView reference, const stBaselineHcr& baseline,
                       std::span<RawFrame> frames) {
  // The column features come first because they check the box from which ExtractFeatDEF7 sizes its
  // image. The derivatives come last, since they read what the other three have filled in.
  if (ExtractFeatColumn(points, reference, baseline, frames) != kOk) return kErrGeneral;
  ExtractFeatDEF7(points, baseline, frames);
  ExtractFeat_online(points, reference, frames);
  return GetDeltaFeature(frames, kDerivativeWindow);
}

// Movement and retreat are normalised stroke by stroke, all else over the line.
Course RawCourse(InkView points, std::span<const RawFrame> frames, int dim) {
  Course course;
  course.reserve(frames.size());
  for (const RawFrame& frame : frames) course.push_back(frame[dim]);
  // The derivatives of movement and retreat have higher numbers, so they are normalised over the
  // whole line.
  if (dim > kRetreatDim) {
    VarNormaliztion_part(course);
    return course;
  }
  std::span rest(course);
  for (const Stroke stroke : Strokes(points)) {
    VarNormaliztion_part(rest.first(stroke.size()));
    rest = rest.subspan(stroke.size());
  }
  return course;
}

// Gives each point the field of its sub-stroke's entry in `values`.
Course SubStrokeCourse(std::span<const SubStroke> subStrokes, std::span<const SubStroke> values,
                       float SubStroke::*field) {
  Course course;
  for (size_t i = 0; i < subStrokes.size(); ++i) {
    // The repeat count comes from `subStrokes` because in a list of changes `points` is a
    // difference. Sub-strokes of 3 and 2 points with lengths 7 and 4 give 7, 7, 7, 4, 4 before
    // normalising.
    course.insert(course.end(), static_cast<size_t>(subStrokes[i].points),
                  SaturatingCast<int32_t>(values[i].*field));
  }
  VarNormaliztion_part(course);
  return course;
}

}  // namespace

int GetAllFeatures(InkView points, InkView reference, const stBaselineHcr& baseline,
                   std::vector<float>& frames) {
  if (points.empty()) {
    frames.clear();
    return Fail(kErrFeatures, "HMMFeature::GetAllFeatures", kOk);
  }
  size_t frameCount = 0;
  for (const Stroke stroke : Strokes(points)) frameCount += stroke.size();
  std::vector<RawFrame> raw(frameCount);
  if (ExtractFeat_AddDEF(points, reference, baseline, raw) != kOk) {
    return Fail(kErrGeneral, "HMMFeature::GetAllFeatures");
  }
  const std::vector<SubStroke> subStrokes = SplitIntoSubStrokes(points);
  const std::vector<SubStroke> changes = ChangesOf(subStrokes);

  // Resized only after the last step that can return an error, so a failure leaves the caller's
  // frames alone.
  frames.resize(frameCount * kFeatureDim);
  auto store = [&, dim = 0](const Course& course) mutable {
    for (size_t time = 0; time < frameCount; ++time) {
      // Value 2 of frame 3 goes to 3 * 40 + 2 = 122, and a normalised 15000 becomes 1.5.
      frames[time * kFeatureDim + dim] = static_cast<float>(course[time]) / kUnitDeviation;
    }
    ++dim;
  };
  for (const int dim : kRawDims) store(RawCourse(points, raw, dim));
  for (const auto field : kMeasures) store(SubStrokeCourse(subStrokes, subStrokes, field));
  for (const auto field : kChanges) store(SubStrokeCourse(subStrokes, changes, field));
  return kOk;
}

}  // namespace HWR::HMMFeature

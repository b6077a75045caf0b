/*
 * Produces raw feature vectors of distorted handwriting for training. SampleVariants fixes one
 * figure for each variant, either a drawing or an altered copy, and Sample writes that figure
 * again and again with new distortion, size and point spacing. All chance comes from the one
 * generator handed through, so the result depends on the order of the calls.
 */
#include "symbols/samples.h"

#include <algorithm>
#include <cmath>

#include "ink/distortion.h"
#include "ink/utf8.h"
#include "scr/raw_features.h"

namespace orla::tools {
namespace {

constexpr Distortion kDistortion = {.rotation = 5,
                                    .shear = 0.07,
                                    .aspect = 0.12,
                                    .warp = 0.025,
                                    .strokeShift = 0.02,
                                    .strokeTurn = 5,
                                    .strokeSize = 0.08};

bool IsLoop(const Curve& stroke) {
  return stroke.size() > 3 && (stroke.front() - stroke.back()).Length() < 0.02 * LengthOf(stroke);
}

void StartElsewhere(Curve& loop, SeededRandom& random) {
  // The closing point goes first, or it would end up doubled inside the loop. A B C D A turned by
  // two becomes C D A B and is closed again with C.
  loop.pop_back();
  std::ranges::rotate(loop, loop.begin() + random.Between(0, static_cast<int>(loop.size()) - 1));
  loop.push_back(loop.front());
}

void LiftPenOnce(Figure& figure, SeededRandom& random) {
  const auto longest = std::ranges::max_element(figure, {}, LengthOf);
  if (longest->size() < 3) return;
  // Only inner points are chosen, and the chosen one stays in both parts, so each has at least two
  // points and no gap opens. Five points cut at index 2 give 0 to 2 and 2 to 4.
  const auto at = longest->begin() + random.Between(1, static_cast<int>(longest->size()) - 2);
  Curve rest(at, longest->end());
  longest->erase(at + 1, longest->end());
  figure.insert(longest + 1, std::move(rest));
}

Figure Varied(Figure figure, SeededRandom& random) {
  for (Curve& stroke : figure) {
    if (IsLoop(stroke)) StartElsewhere(stroke, random);
    if (random.Chance(IsLoop(stroke) ? 0.5 : 0.15)) std::ranges::reverse(stroke);
  }
  if (random.Chance(0.2)) LiftPenOnce(figure, random);
  return figure;
}

}  // namespace

HWR::scr::RawFeatures Sample(const Figure& figure, SeededRandom& random) {
  const Figure written = Distorted(figure, kDistortion, random);
  const Extent extent = ExtentOf(written);
  // The lower bound keeps a dot, which has no extent, from dividing by zero below. Otherwise the
  // longer side ends up 80 to 250 units long.
  const double side = std::max({extent.Width(), extent.Height(), 0.01});
  const double scale = random.Uniform({80, 250}) / side;
  // The recognizer does not resample, so it has to see slow pens and fast ones.
  const double spacing = side * random.LogUniform({0.015, 0.1});
  // Positions are passed relative to the left and top of the extent, which keeps them from going
  // negative before the unsigned cast.
  const auto unit = [scale](double ems) { return static_cast<uint16_t>(std::lround(ems * scale)); };

  HWR::StrokePointList ink;
  for (const Curve& stroke : written) {
    for (const auto [x, y] : Resampled(stroke, spacing)) {
      ink.push_back({unit(x - extent.left), unit(y - extent.top)});
    }
    ink.push_back(HWR::kStrokeEnd);
  }
  ink.push_back(HWR::kInkEnd);
  return HWR::scr::RawFeaturesOf(ink).value();
}

std::vector<Samples> SampleVariants(char16_t code, const GlyphSet& glyphs, SeededRandom& random) {
  const auto drawings = glyphs.Variants(code);
  if (drawings.empty()) throw InkError("no glyph for \"" + EncodeUtf8({&code, 1}) + "\"");

  std::vector<Samples> variants(kVariantsPerClass);
  for (size_t i = 0; i < variants.size(); ++i) {
    // With 3 drawings, variants 0 to 2 are the drawings themselves, and variant 3 is an altered
    // drawing 0. The alteration is made once for each variant, so its 40 samples share stroke
    // order and directions and can be averaged. Drawings beyond the sixteenth are not used.
    const Figure figure =
        i < drawings.size() ? drawings[i] : Varied(drawings[i % drawings.size()], random);
    while (variants[i].size() < kSamplesPerVariant) variants[i].push_back(Sample(figure, random));
  }
  return variants;
}

}  // namespace orla::tools

// How the synthesizer writes, and the styles that suit the engine. Copy one and change a field.
#pragma once

#include "ink/distortion.h"
#include "ink/seeded_random.h"

namespace orla::tools {

enum class Advance {
  kRightward,
  kLeftward,  // for every character, digits too
  kOverlaid,  // all on one spot
};

// When the dots of "i" and "j" and the bar of "t" are written.
enum class DotsAndBars { kAtOnce, kAfterWord, kAfterLine };

// An interval is drawn from once for a text, as a writer's habit; a jitter for each character, as
// the most that it strays either way. Lengths are in ems unless they say otherwise.
struct WritingStyle {
  Interval em = {100, 100};        // ink units
  Interval pointSpacing = {4, 4};  // ink units, log-uniform
  double smallestStroke = 0;       // ink units; smaller ones are enlarged, or pass for noise
  int margin = 100;                // ink units left of and above the ink

  Distortion distortion;
  Interval slant;          // to the right, for each unit of height
  double sizeJitter = 0;   // share of the size
  double sizePivot = 1;    // the height that stays in place when the size changes
  double placeJitter = 0;  // up and down; sideways too when overlaid
  double narrowScale = 1;  // the size of all that is not full-width

  Advance advance = Advance::kRightward;
  Interval gap = {0.1, 0.1};      // between the boxes of two characters
  double gapJitter = 0;           // share of the gap
  Interval space = {0.6, 0.6};    // the same across a blank
  Interval lineGap = {0.5, 0.8};  // between the boxes of two lines
  DotsAndBars dotsAndBars = DotsAndBars::kAtOnce;
};

// Chinese and Japanese. Stroke counts stay true, since the engine's rules rely on them.
constexpr WritingStyle CjkStyle() {
  return {
      .em = {130, 210},
      .pointSpacing = {3, 5},
      .smallestStroke = 14,
      .distortion = {.rotation = 3.5,
                     .shear = 0.1,
                     .aspect = 0.1,
                     .warp = 0.025,
                     .strokeShift = 0.018,
                     .strokeTurn = 4,
                     .strokeSize = 0.08},
      .sizeJitter = 0.12,
      .sizePivot = 0.5,
      .placeJitter = 0.04,
      .narrowScale = 0.75,
      .gap = {0.02, 0.35},
      .gapJitter = 0.3,
      .space = {1.1, 1.4},
  };
}

// Single characters to make templates from. The character recognizer does not resample, so it has
// to see every point spacing, from 1.5 to 12% of the em.
constexpr WritingStyle CjkTemplateStyle() {
  WritingStyle style = CjkStyle();
  style.em = {200, 200};
  style.pointSpacing = {3, 24};
  style.distortion.joinChance = 0.08;
  return style;
}

constexpr WritingStyle OverlaidStyle() {
  WritingStyle style = CjkStyle();
  style.advance = Advance::kOverlaid;
  return style;
}

// Gaps inside a word stay below 0.4 of a syllable's width, or they might be read as spaces.
constexpr WritingStyle KoreanStyle() {
  WritingStyle style = CjkStyle();
  style.gap = {0.04, 0.2};
  return style;
}

// Latin, Devanagari and Thai print: an x-height of 40 to 100, gaps of at most a quarter of it and
// spaces of 1.1 to 1.5 times it.
constexpr WritingStyle AlphabetStyle() {
  return {
      .em = {80, 200},
      .pointSpacing = {3, 6},
      .smallestStroke = 5,
      .distortion = {.rotation = 2,
                     .shear = 0.04,
                     .aspect = 0.07,
                     .warp = 0.01,
                     .strokeShift = 0.008,
                     .strokeTurn = 2,
                     .strokeSize = 0.03},
      .slant = {-0.08, 0.2},
      .sizeJitter = 0.06,
      .placeJitter = 0.02,
      .gap = {0.06, 0.1},
      .gapJitter = 0.25,
      .space = {0.55, 0.75},
  };
}

constexpr WritingStyle RightToLeftStyle() {
  WritingStyle style = AlphabetStyle();
  style.slant = {-0.08, 0.08};
  style.advance = Advance::kLeftward;
  return style;
}

}  // namespace orla::tools

// The decoded sentences of one request. The decoder fills them and the post-processing edits them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/ink.h"
#include "core/rect.h"

namespace HWR {

inline constexpr int kMaxCharSlots = 11264;  // of all sentences together
inline constexpr int kMaxWordChars = 256;
inline constexpr int kMaxSentenceWords = 1024;
inline constexpr int kSentenceSlots = 11;

// A stretch of the request's points, as the frame-to-ink mapper found it.
struct MappedRange {
  static constexpr int32_t kNoMark = -1;

  int32_t start = 0;
  int32_t end = 0;              // not included
  int32_t firstMark = kNoMark;  // of the stroke ends between its points
  int32_t lastMark = kNoMark;
};

struct HwrCharHyp {
  char16_t code = 0;  // 0 in a free slot

  // Stretches of the request's points, stroke ends included. The decoder writes one.
  uint16_t runCount = 0;
  std::array<const Point*, kMaxRuns> runStart{};
  std::array<int32_t, kMaxRuns> runPts{};
  RectHcr box;

  // What was set aside before decoding comes back without runs, and names its written strokes.
  int32_t firstStroke = 0;
  uint16_t strokeCount = 1;
  uint16_t srcLine = 0;

  float score = 0;
  // The pairs that belong to the character's own frames, as indices into the request's points.
  int32_t coreStart = 0;  // the anchor
  int32_t coreEnd = 0;

  MappedRange range;  // the mapper's own; later edits of the runs do not keep it up
};

// Acoustic score, language-model score and log posterior.
using HypScores = std::array<float, 3>;
inline constexpr int kAcousticScore = 0;
inline constexpr int kLanguageScore = 1;
inline constexpr int kPosteriorScore = 2;

struct HwrWordHyp {
  std::vector<int16_t> charIdx;  // slots in text order; at most kMaxWordChars
  HypScores score{};
  int16_t pronType = 0;  // 1 for a word that a pattern matched
  int16_t wordNo = 0;    // its consensus segment
  int32_t textLine = 0;  // written by the post-processing

  int CharNum() const { return static_cast<int>(charIdx.size()); }
};

struct HwrSentHyp {
  std::vector<HwrWordHyp> words;  // at most kMaxSentenceWords
  HypScores score{};              // sums over the words; the posterior ranks the sentence

  int WordNum() const { return static_cast<int>(words.size()); }
};

struct HwrSentRst {
  std::vector<HwrCharHyp> chars;  // the slots handed out so far; at most kMaxCharSlots
  // The n best, best first. The last one takes the best path.
  std::array<HwrSentHyp, kSentenceSlots> sentences;
};

}  // namespace HWR

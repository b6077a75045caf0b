// Key points: the ends, vertical extremes and corners of strokes, which resampling must keep.
#pragma once

#include <cstdint>
#include <vector>

#include "eur/common/line_ink.h"

namespace HWR::ReSample {

enum class KeyType : uint16_t { kStrokeStart = 0, kInner = 1, kStrokeEnd = 2 };

struct KeyPnt {
  int32_t strokeIndex = 0;
  int32_t pointIndex = 0;  // within the stroke
  KeyType keyType = KeyType::kInner;

  friend bool operator==(const KeyPnt&, const KeyPnt&) = default;
};

// In the order of the ink. Every stroke has a start key and, unless it is one point, an end key.
using KeyPoints = std::vector<KeyPnt>;

// Drops each point that repeats the one before it in its stroke. False for a line without ink.
[[nodiscard]] bool DelDupliPoints(eur::LineInk& line);

// The ends of the strokes and the points at which they turn up or down. A flat bottom is marked at
// its first point and a flat top at its last.
KeyPoints KeyPntDetection_YExtreme(const eur::LineInk& line);

// Adds at most one key between two keys: an acute corner well away from the height of both.
void InsertKeyPointByAngle(const eur::LineInk& line, KeyPoints& keys);

// Adds a key at every point where the pen turns by more than about 75 degrees.
void InsertKeyPointByAngle_farsi(const eur::LineInk& line, KeyPoints& keys);

}  // namespace HWR::ReSample

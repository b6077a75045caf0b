// The ink of the single-character recognizer: one byte a coordinate.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace HWR {

struct BytePoint {
  uint8_t x;
  uint8_t y;

  friend constexpr bool operator==(BytePoint a, BytePoint b) { return a.x == b.x && a.y == b.y; }
};

inline constexpr int kMaxByteCoordinate = 254;
inline constexpr BytePoint kByteStrokeEnd{255, 0};
inline constexpr BytePoint kByteInkEnd{255, 255};

// Pairs with their marks: owned, and viewed.
using ByteInk = std::vector<BytePoint>;
using ByteInkView = std::span<const BytePoint>;

}  // namespace HWR

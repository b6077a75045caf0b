// The strokes that a client has added, in its own 32-bit coordinates.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/ink.h"

namespace HWR::api {

struct ClientPoint {
  int32_t x;
  int32_t y;
};

using ClientStroke = std::vector<ClientPoint>;

// A client may close a stroke with the pair (kClientMarkX, 0); no point may have this x.
inline constexpr int32_t kClientMarkX = std::numeric_limits<int32_t>::max();

// Nothing when a coordinate does not fit, or would be taken for a mark.
std::optional<ClientStroke> MakeStroke(std::span<const int> x, std::span<const int> y);
std::optional<ClientStroke> MakeStroke(std::span<const float> x, std::span<const float> y);

// Ink as the engine takes it, and where its origin lies in the client's coordinates.
struct ShiftedInk {
  StrokePointList ink;  // without a stroke when the writing is too large for 16 bits
  ClientPoint origin{kClientMarkX, kClientMarkX};
};

class StrokeBuffer {
 public:
  int StrokeCount() const { return static_cast<int>(strokes_.size()); }
  int PairCount() const { return pairCount_; }  // points and stroke ends

  // False when points had to be dropped for lack of room. An empty stroke is not stored.
  bool Add(ClientStroke stroke);
  // False when there is no such stroke.
  bool Remove(int index);
  void Clear();

  ShiftedInk AdjustPoints(int firstStroke) const;

 private:
  std::vector<ClientStroke> strokes_;
  int pairCount_ = 0;
};

}  // namespace HWR::api

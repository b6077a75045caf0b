/*
 * Turns a client's coordinate arrays into strokes, stores them within a fixed room, and converts
 * them to the engine's 16-bit ink. MakeStroke checks and pairs the coordinates, and its result
 * goes to Add. Add and Remove keep pairCount_ equal to the points plus one end mark a stroke, and
 * AdjustPoints sizes its ink from that count.
 */
#include "api/stroke_buffer.h"

#include <algorithm>

namespace HWR::api {
namespace {

// A point is taken while fewer pairs than this are stored, which leaves room for both end marks.
constexpr int kPointRoom = 32764;

// NaN fails both comparisons. The upper bound is exclusive because 2^31 itself does not fit an
// int.
bool FitsAnInt(float value) { return value >= -0x1p31F && value < 0x1p31F; }

}  // namespace

std::optional<ClientStroke> MakeStroke(std::span<const int> x, std::span<const int> y) {
  // Only one closing mark is taken off, so a mark left anywhere else rejects the stroke. `y` must
  // be at least as long as `x`.
  if (!x.empty() && x.back() == kClientMarkX && y.back() == 0) x = x.first(x.size() - 1);
  if (std::ranges::find(x, kClientMarkX) != x.end()) return std::nullopt;

  ClientStroke stroke(x.size());
  for (size_t i = 0; i < stroke.size(); ++i) stroke[i] = {x[i], y[i]};
  return stroke;
}

std::optional<ClientStroke> MakeStroke(std::span<const float> x, std::span<const float> y) {
  if (!std::ranges::all_of(x, FitsAnInt) || !std::ranges::all_of(y, FitsAnInt)) return std::nullopt;
  return MakeStroke(std::vector<int>(x.begin(), x.end()), std::vector<int>(y.begin(), y.end()));
}

bool StrokeBuffer::Add(ClientStroke stroke) {
  // A stroke of 32764 points brings the count to 32765. The difference is then -1, which without
  // the clamp would become a huge size_t.
  const auto room = static_cast<size_t>(std::max(kPointRoom - pairCount_, 0));
  const bool fits = stroke.size() <= room;
  if (!fits) stroke.resize(room);
  if (!stroke.empty()) {
    strokes_.push_back(std::move(stroke));
    pairCount_ += static_cast<int>(strokes_.back().size()) + 1;
  }
  return fits;
}

bool StrokeBuffer::Remove(int index) {
  if (index < 0 || index >= StrokeCount()) return false;
  pairCount_ -= static_cast<int>(strokes_[index].size()) + 1;
  strokes_.erase(strokes_.begin() + index);
  return true;
}

void StrokeBuffer::Clear() {
  strokes_.clear();
  pairCount_ = 0;
}

ShiftedInk StrokeBuffer::AdjustPoints(int firstStroke) const {
  const auto strokes = std::span(strokes_).subspan(firstStroke);
  ShiftedInk shifted;
  auto& [ink, origin] = shifted;
  for (const ClientStroke& stroke : strokes) {
    for (const auto [x, y] : stroke) origin = {std::min(origin.x, x), std::min(origin.y, y)};
  }

  ink.reserve(pairCount_ + 1);
  for (const ClientStroke& stroke : strokes) {
    for (const ClientPoint point : stroke) {
      // The subtraction needs 64 bits: from -2000000000 to 2000000000 is 4000000000, too much for
      // an int32_t.
      const int64_t x = int64_t{point.x} - origin.x;
      const int64_t y = int64_t{point.y} - origin.y;
      if (std::max(x, y) > kMaxCoordinate) return {{kInkEnd}, origin};
      ink.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(y)});
    }
    ink.push_back(kStrokeEnd);
  }
  ink.push_back(kInkEnd);
  return shifted;
}

}  // namespace HWR::api

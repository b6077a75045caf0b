// Tells whether an isolated ink is a drawn picture or one of the characters that look like one.
// Both classifiers return scr::kDone, 0 for a bad argument, or a negative code; both thin long ink
// in place.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/byte_ink.h"
#include "scr/work_buffer.h"  // IWYU pragma: export

namespace HWR {
namespace scr {

inline constexpr int kSymbolCandidates = 7;
inline constexpr int kMinSymbolBufferSize = 7524;

}  // namespace scr

// Best first.
struct KQW_RECOG_CANDI_SET {
  uint16_t count = 0;
  std::array<char16_t, scr::kSymbolCandidates> codes{};
  std::array<uint16_t, scr::kSymbolCandidates> dists{};
};

// A field that the verdict did not need keeps its value.
struct KQW_PDS_RECOG_RST {
  char16_t code = 0;
  uint16_t dist = 0;
  uint16_t distRatio = 0;  // by how many percent the runner-up is farther; at most 300
  int16_t measure = 0;     // about 1,000 for the class and -1,000 for anything else
  uint16_t accepted = 0;
};

namespace SCRRecog {

// `bufferSize` limits the memory that the recognition may use.
int RecognizeOneSymbolForEur(std::span<BytePoint> ink, int bufferSize, KQW_RECOG_CANDI_SET& result);

// Leaves the ranked classes in the buffer's `candidates`, with a count of 0. An accepted "*" is
// reported as a star.
int RecognizeOneSymbolForCJK(scr::WorkBuffer& buffer, std::span<BytePoint> ink, int16_t slant,
                             KQW_PDS_RECOG_RST& result, int16_t language);

// Nothing when the language has no tables, or the distance is above the class's threshold.
std::optional<int32_t> GetMeasure(int language, size_t classIndex, int distance,
                                  std::span<const int8_t> vector);

// The nearer the runner-up, the higher the measure must be.
constexpr bool GetAcceptedMark(int distRatio, int32_t measure) {
  if (distRatio > 34) return measure > 0;
  if (distRatio >= 20) return measure > 64;
  return measure > (distRatio >= 8 ? 128 : 256);
}

}  // namespace SCRRecog
}  // namespace HWR

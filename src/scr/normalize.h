// Brings one character onto a 65 by 65 grid, giving more room to where the pen passes often.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/byte_ink.h"

namespace HWR {
namespace scr {

inline constexpr int kGridSide = 65;
inline constexpr int kGridMax = kGridSide - 1;
inline constexpr int kMaxCharStrokes = 128;
inline constexpr int kMaxCharPoints = 1024;
inline constexpr int kMaxSlant = 50;

// How much line lies across each column, or each row, of the grid.
using DensityProfile = std::array<uint32_t, kGridSide>;

}  // namespace scr

struct KQW_ONLINE_CHAR_DATA {
  uint16_t width = 0;
  uint16_t height = 0;
  int16_t strokeNum = 0;
  int32_t pointNum = 0;
  std::array<int32_t, scr::kMaxCharStrokes + 1> strokeStart{};  // and pointNum after the last
  std::array<uint8_t, scr::kMaxCharPoints> pointX{};
  std::array<uint8_t, scr::kMaxCharPoints> pointY{};

  BytePoint PointAt(int index) const { return {pointX[index], pointY[index]}; }
};

namespace SCRPreproc {

// Turns the ink by `slant` degrees and fills the record; what lies beyond its limits is ignored.
// At slant 0, ink of more than 1,024 pairs is first thinned in place, which later calls at other
// slants then profit from. Returns 100; -20 for unusable ink; -40 when `workSize` is below 391.
int NormalizeOnlineCharacter(std::span<BytePoint> ink, int slant, KQW_ONLINE_CHAR_DATA& record,
                             int64_t workSize);

// Moves the points so that the densities become even.
void NormalizeOnlineCharacterValues(const scr::DensityProfile& profileX,
                                    const scr::DensityProfile& profileY, std::span<uint8_t> pointX,
                                    std::span<uint8_t> pointY);

}  // namespace SCRPreproc
}  // namespace HWR

/*
 * Derives a work buffer's size limits from the write area's height, stores its full-screen flag,
 * and fills and copies raw bytes.
 */
#include "scr/work_buffer.h"

namespace HWR {

void SCRPostproc::SetGlobal(scr::WriteArea area, scr::WorkBuffer& buffer) {
  const int height = area.bottom - area.top;
  // Integer division rounds down and the caps bound the growth: a height of 100 gives 5, 3, 10 and
  // 25, and from 180 up the limits stay at 9, 5, 18 and 45.
  buffer.sizeThreshDot = static_cast<uint16_t>(std::clamp(height / 20, 5, 9));
  buffer.sizeThreshTiny = static_cast<uint16_t>(std::min(height * 3 / 100, 5));
  buffer.sizeThreshSmall = static_cast<uint16_t>(std::min(height / 10, 18));
  buffer.sizeThreshLarge = static_cast<uint16_t>(std::min(height / 4, 45));
}

void SCRPostproc::SetFullScreen(bool fullScreen, scr::WorkBuffer& buffer) {
  buffer.fullScreen = fullScreen ? 1 : 0;
}

void SCRMemory::__memset__(void* destination, int value, int64_t count) {
  std::fill_n(static_cast<uint8_t*>(destination), count, static_cast<uint8_t>(value));
}

void SCRMemory::__memcpy__(void* destination, const void* source, int64_t count) {
  auto* to = static_cast<uint8_t*>(destination);
  const auto* from = static_cast<const uint8_t*>(source);
  for (int64_t i = 0; i < count; ++i) to[i] = from[i];
}

}  // namespace HWR

/*
 * Turns a character into 16-bit pairs and appends them, behind a fixed header, as one record to a
 * plot file. Repeated calls add records and do not replace the file.
 */
#include "scr/debug_dump.h"

#include <fstream>

#include "core/byte_writer.h"
#include "core/ink.h"

namespace HWR::SCRRecogCommon {
namespace {

void AppendRecord(const char* path, InkView pairs) {
  // This is 2 + 2 + 512 + 2 + 2 bytes. The size written first counts the header too, so 12 bytes
  // of pairs give 532.
  constexpr size_t kHeaderSize = 520;
  ByteWriter out;
  out.U16(kHeaderSize + pairs.size_bytes()).U16(10).Zeros(512).U16(10).U16(0).Array(pairs);
  const Image record = out.Finish();
  std::ofstream(path, std::ios::binary | std::ios::app)
      .write(reinterpret_cast<const char*>(record.data()), std::ssize(record));
}

// Keeps an all-ones byte all ones in 16 bits, while 0xFE simply becomes 254.
uint16_t Widen(uint8_t value) { return value == 0xFF ? 0xFFFF : value; }

}  // namespace

void SaveCharToPLT(ByteInkView ink) {
  StrokePointList pairs;
  for (const BytePoint pair : ink) pairs.push_back({Widen(pair.x), Widen(pair.y)});
  AppendRecord("img2plt.plt", pairs);
}

void SaveCharXYToPLT(const KQW_ONLINE_CHAR_DATA& record) {
  StrokePointList pairs;
  for (int stroke = 0; stroke < record.strokeNum; ++stroke) {
    // The next start bounds this stroke, so strokeStart needs strokeNum + 1 entries.
    for (int i = record.strokeStart[stroke]; i < record.strokeStart[stroke + 1]; ++i) {
      pairs.push_back({record.pointX[i], record.pointY[i]});
    }
    pairs.push_back(kStrokeEnd);
  }
  pairs.push_back(kInkEnd);
  AppendRecord("point2plt.plt", pairs);
}

}  // namespace HWR::SCRRecogCommon

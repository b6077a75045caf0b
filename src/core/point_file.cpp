#include "core/point_file.h"

#include <algorithm>
#include <cstdio>

#include "core/byte_writer.h"

namespace HWR {

bool WritePointFile(const char* path, InkView ink, bool truncate, std::string_view label) {
  constexpr size_t kHeaderSize = 520;
  constexpr size_t kLabelRoom = 256;
  label = label.substr(0, kLabelRoom);

  ByteWriter out;
  out.U16(kHeaderSize + ink.size_bytes()).U16(label.size());
  for (const char c : label) out.U16(static_cast<unsigned char>(c));
  out.Zeros(2 * (kLabelRoom - label.size()));
  out.U16(std::ranges::count_if(ink, [](Point pair) { return IsMark(pair) && !IsInkEnd(pair); }));
  out.Zeros(kHeaderSize - out.Size()).Array(ink);
  const Image record = out.Finish();

  std::FILE* file = path != nullptr ? std::fopen(path, truncate ? "wb" : "ab") : nullptr;
  if (file == nullptr) return false;
  const bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace HWR

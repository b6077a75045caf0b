// Builds a stored image: the counterpart of ByteReader.
#pragma once

#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "core/byte_reader.h"

namespace HWR {

using Image = std::vector<std::byte>;

class ByteWriter {
 public:
  size_t Size() const { return image_.size(); }
  Image Finish() { return std::move(image_); }

  // Appends the elements of a contiguous range as they lie in memory.
  template <std::ranges::contiguous_range Range>
  ByteWriter& Array(const Range& values) {
    const Bytes bytes = std::as_bytes(std::span(values));
    image_.insert(image_.end(), bytes.begin(), bytes.end());
    return *this;
  }

  template <typename T>
  ByteWriter& Write(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Array(std::span(&value, 1));
  }

  // An integer keeps its low bits.
  ByteWriter& U8(uint64_t value) { return Write(static_cast<uint8_t>(value)); }
  ByteWriter& U16(uint64_t value) { return Write(static_cast<uint16_t>(value)); }
  ByteWriter& I16(int64_t value) { return Write(static_cast<int16_t>(value)); }
  ByteWriter& U32(uint64_t value) { return Write(static_cast<uint32_t>(value)); }
  ByteWriter& I32(int64_t value) { return Write(static_cast<int32_t>(value)); }
  ByteWriter& F32(float value) { return Write(value); }

  ByteWriter& Zeros(size_t count) {
    image_.resize(Size() + count);
    return *this;
  }
  ByteWriter& Align(size_t multiple) { return Zeros((multiple - Size() % multiple) % multiple); }

  // Overwrites a value written earlier, such as a size that is known only at the end.
  template <typename T>
  void Patch(size_t offset, std::type_identity_t<T> value) {
    std::memcpy(std::span(image_).subspan(offset, sizeof value).data(), &value, sizeof value);
  }

 private:
  Image image_;
};

}  // namespace HWR

// The one way into stored bytes: bounds-checked, little-endian and safe at any alignment.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ranges>
#include <span>
#include <type_traits>
#include <vector>

namespace HWR {

static_assert(std::endian::native == std::endian::little, "stored values are read as they lie");

using Bytes = std::span<const std::byte>;

// Stored values, viewed in place. Elements are returned by value, since they may be misaligned.
template <typename T>
class PackedArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  constexpr PackedArray() = default;
  constexpr explicit PackedArray(Bytes bytes) : bytes_(bytes) {}

  constexpr size_t size() const { return bytes_.size() / sizeof(T); }
  constexpr bool empty() const { return size() == 0; }
  constexpr Bytes bytes() const { return bytes_; }

  // The index is trusted, as with a span.
  T operator[](size_t index) const {
    T value;
    std::memcpy(&value, bytes_.subspan(index * sizeof(T), sizeof(T)).data(), sizeof(T));
    return value;
  }

  T ValueOrZero(int64_t index) const {
    return index >= 0 && static_cast<size_t>(index) < size() ? (*this)[index] : T{};
  }

  constexpr PackedArray subspan(size_t first, size_t count) const {
    return PackedArray(bytes_.subspan(first * sizeof(T), count * sizeof(T)));
  }

  // A random-access range over the elements.
  auto Values() const {
    return std::views::iota(uint32_t{0}, static_cast<uint32_t>(size())) |
           std::views::transform([array = *this](uint32_t index) { return array[index]; });
  }

  std::vector<T> ToVector() const {
    std::vector<T> values(size());
    if (!empty()) std::memcpy(values.data(), bytes_.data(), size() * sizeof(T));
    return values;
  }

 private:
  Bytes bytes_;
};

// A cursor whose failure is sticky: a read that would leave the bytes gives zero or an empty view,
// as does every read after it. So a loader reads a whole header and asks ok() once. Offsets and
// counts are signed and wide, so that stored values can be passed unchecked.
class ByteReader {
 public:
  constexpr explicit ByteReader(Bytes bytes) : bytes_(bytes) {}

  constexpr bool ok() const { return ok_; }
  constexpr int64_t Position() const { return position_; }
  constexpr int64_t Remaining() const { return ok_ ? std::ssize(bytes_) - position_ : 0; }

  constexpr ByteReader& Seek(int64_t offset) {
    ok_ = ok_ && offset >= 0 && offset <= std::ssize(bytes_);
    if (ok_) position_ = offset;
    return *this;
  }
  constexpr ByteReader& Skip(int64_t count) {
    Take(count);
    return *this;
  }
  constexpr ByteReader& Align(int64_t multiple) {
    return Skip((multiple - position_ % multiple) % multiple);
  }

  constexpr Bytes Take(int64_t count) {
    ok_ = ok_ && count >= 0 && count <= Remaining();
    if (!ok_) return {};
    position_ += count;
    return bytes_.subspan(static_cast<size_t>(position_ - count), static_cast<size_t>(count));
  }
  constexpr Bytes Rest() { return Take(Remaining()); }

  template <typename T>
  constexpr PackedArray<T> Array(int64_t count) {
    constexpr auto kSize = static_cast<int64_t>(sizeof(T));
    ok_ = ok_ && count >= 0 && count <= Remaining() / kSize;
    return PackedArray<T>(ok_ ? Take(count * kSize) : Bytes());
  }

  template <typename T>
  T Read() {
    const auto one = Array<T>(1);
    return ok_ ? one[0] : T{};
  }

  uint8_t U8() { return Read<uint8_t>(); }
  int8_t I8() { return Read<int8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  int16_t I16() { return Read<int16_t>(); }
  uint32_t U32() { return Read<uint32_t>(); }
  int32_t I32() { return Read<int32_t>(); }
  int64_t I64() { return Read<int64_t>(); }
  float F32() { return Read<float>(); }

 private:
  Bytes bytes_;
  int64_t position_ = 0;
  bool ok_ = true;
};

}  // namespace HWR

// What every fuzzer defines, and the bytes that it works from.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orla::fuzz {

// Any bytes make sense: numbers are little-endian, and 0 beyond the end.
class Input {
 public:
  explicit Input(std::span<const uint8_t> bytes) : rest_(bytes) {}

  bool Empty() const { return rest_.empty(); }

  uint8_t U8() {
    if (Empty()) return 0;
    const uint8_t byte = rest_.front();
    rest_ = rest_.subspan(1);
    return byte;
  }
  uint16_t U16() {
    const int low = U8();
    return static_cast<uint16_t>(low | U8() << 8);
  }
  uint32_t U32() {
    const uint32_t low = U16();
    return low | uint32_t{U16()} << 16;
  }
  int I8() { return static_cast<int8_t>(U8()); }
  bool Flag() { return (U8() & 1) != 0; }
  int Below(size_t count) { return static_cast<int>(U8() % count); }
  const auto& Pick(const auto& items) { return items[Below(std::size(items))]; }

  // UTF-16 behind a length byte, or up to the end.
  std::u16string Text() { return Units(U8()); }
  std::u16string RemainingText() { return Units(rest_.size()); }

 private:
  std::u16string Units(size_t count) {
    std::u16string text;
    while (text.size() < count && !Empty()) text += U16();
    return text;
  }

  std::span<const uint8_t> rest_;
};

// Writes what Input reads.
struct Seed {
  Seed& U8(size_t value) {
    bytes += static_cast<char>(value);
    return *this;
  }
  Seed& U16(size_t value) { return U8(value).U8(value >> 8); }
  Seed& U32(size_t value) { return U16(value).U16(value >> 16); }
  Seed& Text(std::u16string_view text) { return U8(text.size()).RemainingText(text); }
  Seed& RemainingText(std::u16string_view text) {
    for (const char16_t unit : text) U16(unit);
    return *this;
  }

  std::string bytes;
};

// The inputs to start from. A fuzzer saves them when it is called with --write-seeds=<folder>.
std::vector<Seed> Seeds();
void Run(Input& input);

// Aborts, which makes libFuzzer save the input, unless the library has kept its promise.
void Require(bool kept, const char* promise);

}  // namespace orla::fuzz

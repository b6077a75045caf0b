/*
 * Turns fuzzer input into changes to a database image and supplies the places at which they start.
 * The input is read as a series of records, each with a change, a place and a value, and the
 * changes add up until the input ends or the image is empty. Seeds are written in that same record
 * layout, so reader and writer have to change together. For European databases the places come
 * from following the chain of components through the image.
 */
#include "support/damage.h"

#include <algorithm>
#include <cstring>

#include "core/byte_reader.h"
#include "eur/decoder/db/db_format.h"

namespace orla::fuzz {
namespace {

// The order belongs to the input format, since a number from the input selects the change.
enum Change { kAdd, kSetByte, kSetHalf, kSetWord, kSetEdge, kFill, kCopy, kCut, kChanges };

// The limits of the integer types, then infinity, NaN and the largest float.
constexpr uint32_t kEdges[] = {0,          1,          0x7F,       0xFF,       0x7FFF,
                               0x8000,     0xFFFF,     0x10000,    0x7FFFFFFF, 0x80000000,
                               0xFFFFFFFF, 0x7F800000, 0xFF800000, 0x7FC00000, 0x7F7FFFFF};

}  // namespace

HWR::Image Damaged(HWR::Image image, std::span<const size_t> parts, Input& input) {
  const auto place = [&] {
    const size_t part = input.Pick(parts);
    const size_t stride = size_t{1} << input.Below(4);
    // The offset is a part plus a multiple of 1, 2, 4 or 8 bytes. The remainder keeps it inside
    // the image, which the loop ensures is not empty, so the span has at least one byte.
    return std::span(image).subspan((part + stride * input.U16()) % image.size());
  };
  while (!input.Empty() && !image.empty()) {
    const auto change = static_cast<Change>(input.Below(kChanges));
    const std::span<std::byte> at = place();
    const uint32_t value = input.U32();
    const auto set = [&](const void* bytes, size_t count) {
      // The source may overlap the target when bytes are copied within the image, hence memmove.
      // The count is cut off at the end of the image.
      std::memmove(at.data(), bytes, std::min(count, at.size()));
    };
    switch (change) {
      case kAdd:
        at[0] = static_cast<std::byte>(std::to_integer<uint32_t>(at[0]) + value);
        break;
      case kSetByte:
        set(&value, 1);
        break;
      case kSetHalf:
        set(&value, 2);
        break;
      case kSetWord:
        set(&value, 4);
        break;
      case kSetEdge:
        set(&kEdges[value % std::size(kEdges)], 4);
        break;
      case kFill:
        // The low byte is the filler and the upper half the length: 0x00100041 writes 16 bytes of
        // 0x41.
        std::memset(at.data(), static_cast<uint8_t>(value),
                    std::min<size_t>(value >> 16, at.size()));
        break;
      case kCopy: {
        const auto from = place();
        set(from.data(), std::min<size_t>(value % 64, from.size()));
        break;
      }
      default:
        // Drops everything from the place to the end. At offset 0 nothing is left, and the loop
        // stops.
        image.resize(image.size() - at.size());
    }
  }
  // A cut leaves the vector's capacity as it was, whereas this copy is allocated anew for the
  // remaining bytes.
  return {image.begin(), image.end()};
}

// The fields are the change, part, stride, distance and value. Adding 0 to the byte 12 behind the
// part changes nothing, so the seed holds an intact database and a record that is ready to be
// mutated.
Seed& AddDamage(Seed& seed, size_t part) { return seed.U8(kAdd).U8(part).U8(0).U16(12).U32(0); }

std::vector<size_t> ComponentStarts(const HWR::Image& image, size_t first) {
  std::vector<size_t> starts{0};
  for (size_t at = first; at < image.size();) {
    starts.push_back(at);
    const size_t size = HWR::ByteReader(image).Seek(at).U32();
    // A size that does not exceed the header ends the walk; with a size of 0 it would stay at the
    // same offset forever.
    if (size <= HWR::decoder::kComponentHeaderSize) break;
    at += size;
  }
  return starts;
}

}  // namespace orla::fuzz

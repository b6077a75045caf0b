// Characters that share one shape in the recognition library, and so come back as one candidate.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/byte_reader.h"

namespace HWR {

// A view into the database; requests may share it.
class SimilarCharTable {
 public:
  // Stored in ascending order of keys. A key stays a candidate only if a record maps it to itself.
  struct Record {
    char16_t key;
    char16_t lookAlike;
    uint16_t codeRange;  // applies when the request has one of these bits
    uint16_t unused = 0;
  };

  // Nothing when the section holds no record. No content can be unsafe.
  static std::optional<SimilarCharTable> Open(Bytes section);

  // The records around one of this key, those of other keys included; none when it is not a key.
  PackedArray<Record> Around(char16_t key) const;

 private:
  explicit SimilarCharTable(PackedArray<Record> records) : records_(records) {}

  PackedArray<Record> records_;
};

namespace cjk {

// Replaces each candidate by its look-alikes, at the same distance. Both lists have room for at
// least ten entries and end at kNoCode; ten is all that is read or written. `table` may be null.
void InsertSimilarCandChar(std::span<char16_t> codes, std::span<uint16_t> dists, uint16_t codeRange,
                           const SimilarCharTable* table);

}  // namespace cjk
}  // namespace HWR

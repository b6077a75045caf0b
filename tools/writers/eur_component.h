// Lays out the tables of a European database component behind the offsets that name them.
#pragma once

#include "core/byte_writer.h"

namespace orla::tools {

// Leaves room for a run of offsets, and fills them in one by one as their tables are written.
class OffsetFields {
 public:
  OffsetFields(HWR::ByteWriter& out, size_t count) : out_(out), field_(out.Size()) {
    out.Zeros(count * sizeof(uint64_t));
  }

  // Points the next offset at what is written next.
  HWR::ByteWriter& Next() {
    out_.Align(8).Patch<uint64_t>(field_, out_.Size());
    field_ += sizeof(uint64_t);
    return out_;
  }

 private:
  HWR::ByteWriter& out_;
  size_t field_;
};

}  // namespace orla::tools

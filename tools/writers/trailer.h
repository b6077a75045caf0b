// The 20 bytes that end a database of either kind.
#pragma once

#include "core/byte_writer.h"
#include "engine/db_file.h"

namespace orla::tools {

inline void WriteTrailer(HWR::ByteWriter& out, int32_t version) {
  out.Array(HWR::engine::kTrailerMarker).I32(version).I32(0);
}

}  // namespace orla::tools

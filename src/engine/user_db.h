// A user-dictionary image as the engine receives it.
#pragma once

#include "core/byte_reader.h"
#include "orla/text_db.h"  // IWYU pragma: export

namespace HWR::engine {

inline Bytes ImageOf(const UserDB& db) {
  return std::as_bytes(std::span(db.GetUserDB(), db.GetUserDBSize()));
}

// The exported engine is given an image without its size, and takes the one that the image states.
// UserDB hands out no image that states more than it holds.
Bytes UserImageAt(const char* start, int langId);

}  // namespace HWR::engine

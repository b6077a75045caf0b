// Database files: reading one whole, and the 20-byte trailer that identifies it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/byte_writer.h"
#include "core/error.h"

namespace HWR::engine {

// The trailer is this marker, then two i32 whose sum is the version.
inline constexpr std::string_view kTrailerMarker = "TARVINE_KQWR";
inline constexpr int kVersionSize = 8;

// 0; 14 when the path names no regular file (a FIFO and a folder included), which is never waited
// for; 1 when the file is empty or cannot be read. Both failures record error 28 under `name`.
int ReadWholeFile(const char* path, FunctionName name, Image& image);

// Of an image of at least kVersionSize bytes.
int64_t VersionOf(Bytes image);

// -1 for any file error, and for a path that names no regular file.
int64_t DatabaseFileVersion(const char* path);

enum class FileCheck : uint8_t { kForeign = 0, kDatabase = 1, kUnreadable = 255 };
FileCheck CheckDatabaseFile(const char* path);

}  // namespace HWR::engine

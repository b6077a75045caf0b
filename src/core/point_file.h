// The debugging file of labelled ink: for each record a 520-byte header, then the pairs.
#pragma once

#include <string_view>

#include "core/ink.h"

namespace HWR {

// Starts the file anew, or appends to it. A label is cut at 256 characters. False when the record
// could not be written.
bool WritePointFile(const char* path, InkView ink, bool truncate, std::string_view label);

}  // namespace HWR

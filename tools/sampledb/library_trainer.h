// Trains the single-character recognizer: a discriminant projection, and templates in its space.
#pragma once

#include <string_view>

#include "sampledb/material.h"
#include "writers/recog_library_writer.h"

namespace orla::sampledb {

tools::RecogLibrary TrainLibrary(const Material& material, std::u16string_view classes);

}  // namespace orla::sampledb

// A work buffer bound to a library of the test's own making.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "scr/scr_interface.h"
#include "support/ink_builder.h"
#include "writers/recog_library_writer.h"

namespace orla::test {

inline HWR::ByteInk CharacterInk(const std::vector<Trace>& traces = {Line(0, 0, 90, 40)}) {
  HWR::ByteInk ink;
  EXPECT_EQ(HWR::SCRInterface::NormalizeData(MakeInk(traces), ink), 0);
  return ink;
}

// A transform under which the feature vector depends on the ink.
inline std::vector<int16_t> RandomTransform(int rows, int magnitude) {
  // The fixed seed gives the same transform on every run.
  std::mt19937 random(7);
  std::vector<int16_t> transform(rows * HWR::scr::kRawFeatureDim);
  for (int16_t& value : transform) {
    // The remainder is made signed before the subtraction, as it would wrap below zero otherwise.
    // A magnitude of 2000 gives values from -2000 to 2000.
    value = static_cast<int16_t>(static_cast<int>(random() % (2 * magnitude + 1)) - magnitude);
  }
  return transform;
}

struct BoundLibrary {
  // The image is a member, so that it is written before the buffer is bound to it and lives as
  // long as this object, even when the library passed in was a temporary.
  explicit BoundLibrary(const tools::RecogLibrary& library)
      : image(tools::WriteRecogLibrary(library)) {
    EXPECT_EQ(HWR::SCRInterface::RecognizeInitEx(buffer, HWR::scr::kWorkBufferSize, image, 0, 0,
                                                 16384, 16384),
              0);
  }

  std::u16string Codes() const {
    std::u16string codes;
    for (const auto pair : buffer.Candidates()) codes += pair.code;
    return codes;
  }

  HWR::Image image;
  HWR::scr::WorkBuffer buffer;
};

}  // namespace orla::test

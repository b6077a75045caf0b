// The sample databases, and lines that each can read.
#pragma once

#include "support/request.h"

namespace orla::fuzz {

struct Sample {
  const char* name;
  const char* language;
  Hand hand;
  std::vector<std::u16string> lines;

  int16_t LangId() const;
  std::string Path() const;
  HWR::Image Image() const;
  // Kept for the whole run.
  Database& Opened() const;
};

// Those for Chinese, Japanese and Korean come first.
std::span<const Sample> Samples();
std::span<const Sample> CjkSamples();
std::span<const Sample> EuropeanSamples();

Database& SecondaryEnglish();

// A European image with another language id.
HWR::Image Relabelled(HWR::Image image, int16_t langId);

}  // namespace orla::fuzz

// Trains the mixtures that tell a span that is one whole character from every other span.
#pragma once

#include "cjk/recog/model_db.h"
#include "sampledb/material.h"

namespace orla::sampledb {

struct CutModel {
  HWR::Image section;
  float meanScore = 0;  // of whole characters
  float spread = 0;     // of all scores
};

// `recognizer` is a database that holds the finished library of these classes.
CutModel TrainCutModel(const Material& material, std::u16string_view classes,
                       const HWR::CjkModelDB& recognizer, bool overlaid);

}  // namespace orla::sampledb

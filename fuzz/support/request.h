// One request to an engine, and the checks that every answer must pass.
#pragma once

#include <optional>

#include "core/byte_writer.h"
#include "orla/text_db.h"
#include "support/fuzzer.h"
#include "support/pen.h"

namespace orla::fuzz {

// An image together with the TextDB that views it.
struct Database {
  Database(HWR::Image bytes, int16_t langId, int index = 0);

  HWR::Image image;
  HWR::TextDB db;
  bool accepted = false;
};

struct Request {
  enum Mode { kLines, kLine, kChar, kOverlaid, kModes };

  // The settings, then the ink.
  static Request Read(Input& input);
  // The usual settings, and a text as the hand writes it.
  static Request Plain(Mode mode, std::u16string_view text, Hand hand);
  // The ink has to follow.
  static Seed& AddSettings(Seed& seed, Mode mode = kLines, int textType = 0, bool english = false,
                           uint16_t rangeChanges = 0);

  Mode mode = kLines;
  int16_t textType = 0;
  bool english = false;  // with the secondary database, if the language is CJK
  bool lineFeed = false;
  uint16_t candidateCount = 0;
  uint16_t rangeChanges = 0;  // the bits in which the code range differs from the language's own
  uint16_t unitSize = 0;
  std::u16string context;
  Strokes strokes;
};

// Puts the request to two engines. Each must give an error code or a well-formed answer, both the
// same, and neither may write to the ink or the database.
void CheckRequest(const Request& request, Database& database, const char* userImage = nullptr);

}  // namespace orla::fuzz

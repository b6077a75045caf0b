// Two untrained databases whose acoustic scores a test dictates, so that results can be exact.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "eur/decoder/db/model_db.h"
#include "writers/eur_database.h"

namespace orla::test {

inline constexpr int kScriptedMismatch = -1000;

// Model i is that of codes[i], at most 64. It has `emittingStates` states and free transitions, and
// scores 0 on a frame whose first feature is i and kScriptedMismatch on any other.
tools::EurDatabase ScriptedHmms(std::u16string_view codes, tools::EurLexicon lexicon,
                                std::string config = "", int emittingStates = 1);
// A frame of 40 features for each character: u"aab" is two frames of "a" and one of "b".
std::vector<float> HmmFrames(std::u16string_view codes, std::u16string_view script);

// Model i is that of codes[i], and the last the blank. The input has a logit for each, and goes
// straight to the log-softmax. With a time scale above 1, the first frame of each group counts.
tools::EurDatabase ScriptedNetwork(std::u16string_view codes, tools::EurLexicon lexicon,
                                   std::string config = "", int timeScale = 1);
// A frame for each character, "_" for the blank: its logit is 0 and all others are `elsewhere`.
std::vector<float> NetworkFrames(std::u16string_view codes, std::u16string_view script,
                                 float elsewhere = -50);

// A database together with the bytes that it views. `model` is null when they were refused.
struct OpenedDatabase {
  explicit OpenedDatabase(HWR::Image bytes)
      : image(std::move(bytes)), model(HWR::EurModelDB::Open(image)) {}
  explicit OpenedDatabase(const tools::EurDatabase& database)
      : OpenedDatabase(tools::WriteEurDatabase(database)) {}

  const HWR::EurModelDB& operator*() const { return *model; }
  const HWR::EurModelDB* operator->() const { return model.get(); }

  HWR::Image image;
  std::unique_ptr<const HWR::EurModelDB> model;
};

}  // namespace orla::test

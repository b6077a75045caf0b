// Turns what the engine wrote into what a client reads. In stroke mode the completed lines are a
// prefix of that, and are not recognized again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/result_buffers.h"

namespace HWR::api {

struct EngineOutput {
  std::vector<std::u16string> candidates;
  std::vector<stCharResultHwr> records;  // into the request's ink
};

// The first run of a character, in the client's stroke and point numbers.
struct CharInfo {
  int CharPointNum = 0;
  int StartStroke = 0;
  int StartPoint = 0;
  int EndStroke = 0;
  int EndPoint = 0;

  friend bool operator==(const CharInfo&, const CharInfo&) = default;
};

struct Result {
  std::vector<std::u16string> candidates;
  std::vector<CharInfo> chars;  // of the best candidate
};

// The lines that stroke mode has committed: the best candidate's, with their final line break.
struct Prefix {
  std::u16string text;
  std::vector<CharInfo> chars;
  int strokeNum = 0;
  int pairNum = 0;
};

// `prefix` is null outside stroke mode.
Result BuildResult(const EngineOutput& output, InkView ink, const Prefix* prefix);

// The prefix with the first new line of `result` added. Nothing unless that line is complete: text
// follows it, and all of that text was written after the line's last stroke.
std::optional<Prefix> CommitLine(const Prefix& prefix, const Result& result,
                                 const EngineOutput& output, InkView ink);

}  // namespace HWR::api

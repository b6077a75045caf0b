// One call of Recognize(): everything that it needs, copied or shared when the call was made.
#pragma once

#include <memory>
#include <thread>

#include "api/result_store.h"
#include "engine/text_engine_impl.h"
#include "orla/recognition_text.h"

namespace HWR::api {

inline constexpr int kResultNothing = 1;
inline constexpr int kResultBadArgument = 9;
inline constexpr int kResultCommittedTooMuch = 10;

enum class Mode : int16_t { kChar = 0, kString = 1, kLine = 2, kLines = 3, kOverlaid = 4 };

// Requests share these, so that a new language or dictionary pulls nothing from under them.
struct Databases {
  std::shared_ptr<TextDB> main;
  std::shared_ptr<TextDB> secondary;
  std::shared_ptr<UserDB> user;
};

struct Settings {
  Databases databases;
  uint16_t codeRange = 0;
  int16_t textType = kTypeText;
  Mode mode = Mode::kLines;
  int baseline = -1;  // negative when not set
  int upperline = -1;
};

struct OrlaRecognitionTextData {
  // Fixed once the request is started.
  uint64_t sequence = 0;  // results are published in this order
  Settings settings;
  StrokePointList ink;
  int strokeCount = 0;
  std::shared_ptr<const Prefix> prefix;  // null outside stroke mode

  // Released by the worker as soon as it is done with them.
  std::unique_ptr<TextEngineImpl> pTextEngine;
  std::unique_ptr<OrlaRecognitionTextListener> pListener;
  // What the listener reads: the result that the request published, or none.
  ResultStore result;

  // Guarded by the request list.
  bool bRunning = true;   // until the listener has been called
  bool bClaimed = false;  // some thread will delete the record
  bool stopped = false;
  std::thread worker;

  ~OrlaRecognitionTextData() {
    if (worker.joinable()) worker.detach();  // only when a listener finalized its own object
  }
};

using Request = OrlaRecognitionTextData;

// Builds the request's engine over its databases.
int SetRecogEngine(Request& request, const engine::Recognizers& recognizers);

// Runs that engine. A request that yields no character, or no best candidate, ends with 1, with an
// empty output, whatever the engine said.
int Recognize(const Request& request, EngineOutput& output);

}  // namespace HWR::api

// The recognizer object's requests: how one is made, run and published.
#include <optional>
#include <utility>

#include "api/api_log.h"
#include "api/recognizer_impl.h"
#include "engine/boundary.h"

using namespace HWR;
using namespace HWR::api;

namespace {

constexpr int kIdLimit = 819200;

// In stroke mode, a request over this many strokes first waits to see whether more are coming.
constexpr int kBusyStrokeCount = 10;
constexpr std::chrono::milliseconds kPenPause{300};
constexpr int kMaxSkipsInARow = 2;

void ShiftGuideLine(const char* name, int& y, int originY) {
  if (y < 0) return;
  API_LOG(kDebug, "[AdjustPoints] %s before: %d", name, y);
  y = SaturatingCast<int>(int64_t{y} - originY);
  API_LOG(kDebug, "[AdjustPoints] %s after: %d", name, y);
}

void setBaseAndUpperLine(Settings& settings, int originY) {
  ShiftGuideLine("baseline", settings.baseline, originY);
  ShiftGuideLine("upperline", settings.upperline, originY);
}

// The listener that this thread is calling: whose it is, and what its request published.
struct Listening {
  const OrlaRecognitionTextImpl* object = nullptr;
  ResultStore* result = nullptr;
};

thread_local Listening listening;

}  // namespace

// An asynchronous request counted in flight, from its making until its worker ends, so that
// Finalize and StopAsync wait for it; one that never starts is counted out when this goes.
class OrlaRecognitionTextImpl::InFlight {
 public:
  explicit InFlight(OrlaRecognitionTextImpl& object) : object_(&object) {
    const Lock lock(object.flightMutex_);
    ++object.requestsInFlight_;
  }
  ~InFlight() {
    if (object_ != nullptr) object_->EndRequest();
  }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;

  // Its worker counts it out.
  void HandOver() { object_ = nullptr; }

 private:
  OrlaRecognitionTextImpl* object_;
};

int OrlaRecognitionTextImpl::Recognize() {
  API_LOG(kDebug, "[Recognize] Start");
  API_LOG(kDebug, "[Recognize] Latest Updated Engine Date : %s", LATEST_UPDATE_FOR_HWRENGINE);
  std::unique_lock lock(mutex_);
  const std::shared_ptr<RequestList> list = requests_;
  if (!list) return kErrMissing;
  const bool async = m_bAsyncMode;
  const bool incremental = async && m_bStrokeMode;
  m_bNewWriting = !incremental;  // whatever the request answers
  // While StopAsync waits, no asynchronous request starts, even after a listener's Initialize, and
  // a synchronous one is stopped before it reads anything.
  const bool stopping = stopsWaiting_ > 0;
  if (stopping && async) {
    API_LOG(kDebug, "[RecognizeAsync] Stop for current pData");
    return kErrStopped;
  }
  const uint64_t stopCount = list->StopCount();

  ClearResult();
  if (async) {
    API_LOG(kDebug, "[RecognizeAsync] Start! m_nID : %d", m_nID);
    m_nID = (m_nID + 1) % kIdLimit;
  } else {
    API_LOG(kDebug, "[Recognize] Sync Start");
  }

  auto request = std::make_shared<Request>();
  request->sequence = ++lastSequence_;
  std::optional<InFlight> inFlight;
  if (async) inFlight.emplace(*this);
  request->settings = settings_;
  request->strokeCount = m_nStrokeCount;
  if (incremental) {
    if (!prefix_) prefix_ = std::make_shared<Prefix>();
    request->prefix = prefix_;
  } else {
    m_nStrokeCount = 0;
  }
  if (const int code = AdjustPoints(*request)) return code;
  lock.unlock();

  // A synchronous request that a stop has reached reads nothing, not even a lone mark, which needs
  // no recognizer, and so binds nothing either.
  if (!async && (stopping || list->HasStoppedSince(stopCount))) {
    Publish(*request, kResultNothing, {});
    return kResultNothing;
  }
  if (const int code = SetRecogEngine(*request, recognizers_)) return code;
  return async ? RecognizeAsync(list, request, stopCount, *inFlight)
               : RecognizeHere(*list, request, stopCount);
}

int OrlaRecognitionTextImpl::AdjustPoints(Request& request) {
  const int firstStroke = request.prefix ? request.prefix->strokeNum : 0;
  const int committedPairs = request.prefix ? request.prefix->pairNum : 0;
  if (committedPairs > strokes_.PairCount() || firstStroke > strokes_.StrokeCount()) {
    API_LOG(kError,
            "[RecognizeAsync] Back up data is lareger than input!!!! pointCount = %d, "
            "m_nBackupPointCount = %d",
            2 * strokes_.PairCount(), 2 * committedPairs);
    return kResultCommittedTooMuch;
  }

  API_LOG(kDebug, "[%s] %p start", "AdjustPoints", static_cast<void*>(&request));
  ShiftedInk shifted = strokes_.AdjustPoints(firstStroke);
  API_LOG(kInfo, "[%s AdjustPoints] Original MinX: %d, MinY: %d",
          firstStroke > 0 ? "StrokeMode" : "Not Stroke Mode", shifted.origin.x, shifted.origin.y);
  request.ink = std::move(shifted.ink);
  setBaseAndUpperLine(request.settings, shifted.origin.y);
  API_LOG(kDebug, "[%s] end", "AdjustPoints");
  return kOk;
}

int OrlaRecognitionTextImpl::RecognizeHere(RequestList& list,
                                           const RequestList::RequestPtr& request,
                                           uint64_t stopCount) {
  EngineOutput output;
  const int code =
      list.RunHere(request, stopCount, [&] { return api::Recognize(*request, output); });
  Publish(*request, code, output);
  if (code == kOk) API_LOG(kDebug, "[Recognize] Finish");
  return code;
}

int OrlaRecognitionTextImpl::RecognizeAsync(const std::shared_ptr<RequestList>& list,
                                            const RequestList::RequestPtr& request,
                                            uint64_t stopCount, InFlight& inFlight) {
  {
    const Lock lock(listenerMutex_);
    if (m_pListener != nullptr) request->pListener.reset(m_pListener->Clone());
  }
  // What its listener will read, with room as the object's own: a client may read a fixed length.
  if (request->pListener) request->result = ResultStore(kMaxCandidateLength);
  // The worker keeps the object and the list alive: its listener may finalize and delete both.
  const auto run = [self = shared_from_this(), list](Request& started, bool cancelled) {
    if (cancelled) {
      self->ReturnStopAsyncResult(*list, started);
    } else {
      self->RecognizeThread(*list, started);
    }
    list->Finish(started);
    self->EndRequest();
  };
  if (const int code = list->Start(request, stopCount, run)) return code;
  inFlight.HandOver();
  API_LOG(kDebug, "[RecognizeAsync] Finish");
  return kOk;
}

void OrlaRecognitionTextImpl::EndRequest() {
  const Lock lock(flightMutex_);
  if (--requestsInFlight_ == 0) requestEnded_.notify_all();
}

void OrlaRecognitionTextImpl::RecognizeThread(RequestList& list, Request& request) {
  constexpr FunctionName kName = "OrlaRecognitionTextImpl::RecognizeAsync";
  API_LOG(kDebug, "[RecognizeAsync] Start Recognization Thread");
  if (IsOvertakenByThePen(list, request)) {
    list.ReleaseEngine(request);
    Notify(list, request, kOk);
    API_LOG(kDebug, "[RecognizeAsync] RecognizeAsync skip");
    return;
  }

  EngineOutput output;
  int code = engine::Guarded(kName, [&] { return api::Recognize(request, output); });
  list.ReleaseEngine(request);
  list.AwaitEarlier(request);
  code = engine::Guarded(kName, [&] {
    Publish(request, code, output);
    return code;
  });
  if (code != kOk) {
    request.result.Set({});
    API_LOG(kError, "[RecognizeAsync] Recognize ErrCode %d", code);
  }
  Notify(list, request, code);
  API_LOG(kDebug, "[RecognizeAsync] Finish Recognization Thread");
}

void OrlaRecognitionTextImpl::ReturnStopAsyncResult(RequestList& list, Request& request) const {
  API_LOG(kDebug, "[ReturnStopAsyncResult] Start Thread");
  list.ReleaseEngine(request);
  Notify(list, request, kErrStopped);
  API_LOG(kDebug, "[ReturnStopAsyncResult] Finish Thread");
}

void OrlaRecognitionTextImpl::Notify(RequestList& list, Request& request, int code) const {
  const Listening outer = std::exchange(listening, {this, &request.result});
  list.Notify(request, code);
  listening = outer;
}

ResultStore* OrlaRecognitionTextImpl::ResultOfListener() const {
  return listening.object == this ? listening.result : nullptr;
}

// The counts go with the strings and arrays: counts that would describe nothing are cleared too. A
// listener that clears the result, or makes a request, reads the object's own from then on.
void OrlaRecognitionTextImpl::ClearResult() {
  if (listening.object == this) listening.result = nullptr;
  if (results_) results_->Set({});
}

// An erased result stays so until a request made after it publishes: the requests in flight read
// an ink that is gone. Their listeners still read their own results.
void OrlaRecognitionTextImpl::EraseResult() {
  ClearResult();
  publishedSequence_ = lastSequence_;
}

// While the writer is still writing, a long ink is not worth recognizing after every stroke.
bool OrlaRecognitionTextImpl::IsOvertakenByThePen(RequestList& list, const Request& request) {
  std::unique_lock lock(mutex_);
  const int strokesBefore = m_nStrokeCount;
  if (request.prefix && strokesBefore > kBusyStrokeCount && m_nSkipCount < kMaxSkipsInARow) {
    lock.unlock();
    const bool paused = list.Pause(request, kPenPause);
    lock.lock();
    if (paused && m_nStrokeCount > strokesBefore) {
      ++m_nSkipCount;
      return true;
    }
  }
  m_nSkipCount = 0;
  return false;
}

void OrlaRecognitionTextImpl::Publish(Request& request, int code, const EngineOutput& output) {
  const Prefix* prefix = request.prefix.get();
  Result result;
  std::shared_ptr<const Prefix> extended;
  if (code == kOk) {
    result = BuildResult(output, request.ink, prefix);
    if (auto next = prefix ? CommitLine(*prefix, result, output, request.ink) : std::nullopt) {
      extended = std::make_shared<Prefix>(std::move(*next));
    }
    if (request.pListener) request.result.Set(result);
  }

  const Lock lock(mutex_);
  if (request.sequence <= publishedSequence_) return;  // overtaken, or finalized meanwhile
  publishedSequence_ = request.sequence;
  results_->Set(std::move(result));
  if (extended && request.prefix == prefix_) prefix_ = std::move(extended);
}

// Counts a StopAsync that waits, for as long as it does.
class OrlaRecognitionTextImpl::Waiting {
 public:
  explicit Waiting(OrlaRecognitionTextImpl& object) : object_(object) {
    const Lock lock(object_.mutex_);
    ++object_.stopsWaiting_;
  }
  ~Waiting() {
    const Lock lock(object_.mutex_);
    --object_.stopsWaiting_;
  }
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

 private:
  OrlaRecognitionTextImpl& object_;
};

std::shared_ptr<RequestList> OrlaRecognitionTextImpl::RequestsNow() {
  const Lock lock(mutex_);
  return requests_;
}

// Until no request was made meanwhile: a listener may have started afresh, with a list of its own,
// before the stop reached it. With no list, as after a listener's Finalize, the requests in flight
// are still waited for: their listeners may yet start afresh.
void OrlaRecognitionTextImpl::StopAsync() {
  if (RequestList::InsideListener()) {
    API_LOG(kDebug, "[StopAsync] Start Stop Async");
    if (const std::shared_ptr<RequestList> list = RequestsNow()) {
      list->Stop();
    } else {
      API_LOG(kDebug, "[StopAsync] Done");
    }
    return;
  }
  const Waiting waiting(*this);
  API_LOG(kDebug, "[StopAsync] Start Stop Async");  // from here on no request starts
  for (;;) {
    std::shared_ptr<RequestList> list;
    uint64_t made = 0;
    {
      const Lock lock(mutex_);
      list = requests_;
      made = lastSequence_;
    }
    if (list) list->Stop();  // which logs when it is done
    AwaitRequests();
    bool settled = false;
    {
      const Lock lock(mutex_);
      settled = requests_ == list && lastSequence_ == made;
    }
    if (settled) {
      if (!list) API_LOG(kDebug, "[StopAsync] Done");
      return;
    }
  }
}

Result OrlaRecognitionTextImpl::GetResult() {
  return WithResult([](const ResultStore* store) { return store ? store->Current() : Result(); });
}

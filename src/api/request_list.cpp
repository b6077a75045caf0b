#include "api/request_list.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "api/api_log.h"
#include "engine/boundary.h"

namespace HWR::api {
namespace {

// Neither the limit nor the order holds a request up for longer than this.
constexpr std::chrono::seconds kPatience{3};

// A thread that is inside a listener, of any object, must never wait for a listener to return.
thread_local bool insideListener = false;

void StopEngine(Request& request) {
  request.stopped = true;
  if (request.pTextEngine) request.pTextEngine->SetStopRecog();
}

// Claims the record for deletion. True when another thread has claimed it already.
bool IsNotNeedThreadDataRelease(Request& request) {
  API_LOG(kDebug, "[IsNotNeedThreadDataRelease] Start");
  const bool claimed = std::exchange(request.bClaimed, true);
  API_LOG(kDebug, "[IsNotNeedThreadDataRelease] retrun %s", claimed ? "true" : "false");
  return claimed;
}

}  // namespace

uint64_t RequestList::StopCount() const {
  const Lock lock(mutex_);
  return stopCount_;
}

bool RequestList::HasStoppedSince(uint64_t stopCount) const {
  const Lock lock(mutex_);
  return StoppedSince(stopCount);
}

bool RequestList::StoppedSince(uint64_t stopCount) const {
  return stopCount != stopCount_ || closed_;
}

int RequestList::Start(const RequestPtr& request, uint64_t stopCount, Body body) {
  Lock lock(mutex_);
  MakeRoom(lock, stopCount);
  if (closed_) return kErrMissing;

  const bool cancelled = stopCount != stopCount_;
  if (cancelled) API_LOG(kDebug, "[RecognizeAsync] Stop for current pData");

  m_threadManager.reserve(m_threadManager.size() + 1);  // Nothing may fail once the thread runs.
  try {
    request->worker =
        std::thread([request, cancelled, run = std::move(body)] { run(*request, cancelled); });
  } catch (const std::system_error&) {
    API_LOG(kError, "[RecognizeAsync] Thread creation error");
    return kResultNothing;
  }
  m_threadManager.push_back(request);
  return kOk;
}

void RequestList::MakeRoom(Lock& lock, uint64_t stopCount) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  size_t live = 0;
  do {
    live = 0;
    for (size_t i = 0; i < m_threadManager.size();) {
      const RequestPtr request = m_threadManager[i];
      if (!request->bRunning) {
        API_LOG(kDebug, "[RecognizeAsync] Before IsNotNeedThreadDataRelease");
        if (!IsNotNeedThreadDataRelease(*request)) {
          DeleteThreadParam(request);
          API_LOG(kDebug, "[RecognizeAsync] Remove thread");
          continue;
        }
      }
      if (!request->bClaimed) ++live;
      ++i;
    }
    if (live < HWR_MAX_THREAD_NUM || stopCount != stopCount_) break;
    API_LOG(kDebug, "[RecognizeAsync] exceed HWR_MAX_THREAD_NUM m_threadManager.size() : %lu",
            live);
  } while (changed_.wait_until(lock, deadline) == std::cv_status::no_timeout);
  API_LOG(kDebug, "[RecognizeAsync] after clean m_threadManager.size() : %lu", live);
}

int RequestList::RunHere(const RequestPtr& request, uint64_t stopCount,
                         const std::function<int()>& body) {
  {
    const Lock lock(mutex_);
    if (StoppedSince(stopCount)) return kResultNothing;
    synchronous_.push_back(request);
  }
  const int code = engine::Guarded("OrlaRecognitionTextImpl::Recognize", std::cref(body));
  const Lock lock(mutex_);
  std::erase(synchronous_, request);
  return code;
}

bool RequestList::Pause(const Request& request, std::chrono::milliseconds duration) {
  Lock lock(mutex_);
  return !changed_.wait_for(lock, duration, [&] { return request.stopped; });
}

// The engine leaves the record under the lock, so that a stop never signals one that is being
// destroyed, but is destroyed after it, so that freeing its work memory holds up no other request.
void RequestList::ReleaseEngine(Request& request) {
  Lock lock(mutex_);
  const auto released = std::move(request.pTextEngine);
  lock.unlock();
}

void RequestList::AwaitEarlier(const Request& request) {
  const auto mayGoOn = [&] {
    return request.stopped || std::ranges::none_of(m_threadManager, [&](const RequestPtr& other) {
             return other->bRunning && other->sequence < request.sequence;
           });
  };
  Lock lock(mutex_);
  if (mayGoOn()) return;
  API_LOG(kWarning, "[RecognizeAsync] previous thread is working");
  changed_.wait_for(lock, kPatience, mayGoOn);
}

void RequestList::Notify(Request& request, int code) {
  Lock lock(mutex_);
  const bool silent = silent_;
  lock.unlock();

  insideListener = true;
  try {
    if (request.pListener && !silent) request.pListener->OnRecognize(&request, code, 0);
  } catch (...) {
    // The listener's own failure has nobody to go to, and must not end the process.
  }
  request.pListener.reset();
  insideListener = false;
}

void RequestList::Finish(Request& request) {
  request.settings.databases = {};
  const Lock lock(mutex_);
  request.bRunning = false;
  changed_.notify_all();
}

void RequestList::Stop() {
  Lock lock(mutex_);
  SignalStop();
  if (!insideListener) DeleteWhenFinished(lock);
  API_LOG(kDebug, "[StopAsync] Done");
}

void RequestList::Close() {
  Lock lock(mutex_);
  closed_ = true;
  if (insideListener) silent_ = true;
  SignalStop();
  if (!insideListener) DeleteWhenFinished(lock);
}

void RequestList::SignalStop() {
  ++stopCount_;
  for (int i = 0; i < std::ssize(m_threadManager); ++i) {
    Request& request = *m_threadManager[i];
    StopEngine(request);
    if (request.pTextEngine) {
      API_LOG(kDebug, "[StopAsync] nPos: %d, ThreadNum: %lu", i, m_threadManager.size());
    }
  }
  for (const RequestPtr& request : synchronous_) StopEngine(*request);
  changed_.notify_all();
  API_LOG(kDebug, "[StopAsync] Finish sending the stop sign to alive threads");
}

bool RequestList::InsideListener() { return insideListener; }

// Allocates nothing, so that stopping and finalizing cannot fail. The requests that start while it
// waits were made before it, and are cancelled; it waits for them too.
void RequestList::DeleteWhenFinished(Lock& lock) {
  changed_.wait(lock, [&] {
    return std::ranges::none_of(m_threadManager,
                                [](const RequestPtr& request) { return request->bRunning; });
  });
  API_LOG(kDebug, "[StopAsync] There is no working thread");

  for (const RequestPtr& request : m_threadManager) IsNotNeedThreadDataRelease(*request);
  for (size_t i = m_threadManager.size(); i-- > 0;) {
    const RequestPtr request = m_threadManager[i];  // erased from the list that holds it
    DeleteThreadParam(request);
  }
}

// The worker has nothing left to do but return, so the join is brief and safe under the lock.
void RequestList::DeleteThreadParam(const RequestPtr& request) {
  API_LOG(kDebug, "[DeleteThreadParam] Start");
  request->worker.join();
  API_LOG(kDebug, "[DeleteThreadParam] 7");
  std::erase(m_threadManager, request);
  API_LOG(kDebug, "[DeleteThreadParam] 8");
  API_LOG(kDebug, "[DeleteThreadParam] End");
}

}  // namespace HWR::api

// The live requests of one recognizer object, from Initialize to Finalize: their threads, the limit
// on their number, their order and their stopping. Every call may come from any thread.
//
// A worker goes: Pause() if it likes, the engine, ReleaseEngine(), AwaitEarlier(), Notify(),
// Finish().
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "api/request.h"

namespace HWR::api {

inline constexpr size_t HWR_MAX_THREAD_NUM = 8;

class RequestList {
 public:
  using RequestPtr = std::shared_ptr<Request>;
  // `cancelled`: a stop came between the making of the request and its start.
  using Body = std::function<void(Request& request, bool cancelled)>;

  // Counts the stops. A request notes it first of all, so that a later stop cannot miss it.
  uint64_t StopCount() const;
  // Whether a stop came since `stopCount` was taken, or the list was closed.
  bool HasStoppedSince(uint64_t stopCount) const;

  // Waits a while for fewer than eight requests to be live, then runs `body` on a new thread, which
  // is told that it was cancelled when a stop came since `stopCount` was taken. 1 when there is no
  // thread to be had, 14 when the list is closed.
  int Start(const RequestPtr& request, uint64_t stopCount, Body body);

  // Runs `body` on this thread, within reach of Stop(). A request that a stop reached before, or
  // that is on a closed list, does not run, and answers 1.
  int RunHere(const RequestPtr& request, uint64_t stopCount, const std::function<int()>& body);

  // False when a stop cut the pause short.
  bool Pause(const Request& request, std::chrono::milliseconds duration);
  void ReleaseEngine(Request& request);
  // Waits a while for the requests made before this one to end.
  void AwaitEarlier(const Request& request);
  // Calls the request's listener, with no lock held, and releases it.
  void Notify(Request& request, int code);
  void Finish(Request& request);

  // Stops every request, and waits for the asynchronous ones unless a listener is the caller. The
  // caller keeps requests from being made meanwhile.
  void Stop();
  // The same, and from then on no request starts; called from a listener, the requests that are
  // still running end without calling theirs.
  void Close();

  // True on a thread that is calling a listener, of any object. Such a thread never waits for a
  // listener to return, lest two wait for each other.
  static bool InsideListener();

 private:
  using Lock = std::unique_lock<std::mutex>;

  bool StoppedSince(uint64_t stopCount) const;  // with the lock held
  void MakeRoom(Lock& lock, uint64_t stopCount);
  void SignalStop();
  void DeleteWhenFinished(Lock& lock);
  void DeleteThreadParam(const RequestPtr& request);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<RequestPtr> m_threadManager;
  std::vector<RequestPtr> synchronous_;
  uint64_t stopCount_ = 0;
  bool closed_ = false;
  bool silent_ = false;
};

}  // namespace HWR::api

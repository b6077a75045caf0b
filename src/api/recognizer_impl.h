// What outlives a request: the language, the settings, the ink and the last result. The calls are
// those of orla/recognition_text.h, except that a failed allocation throws.
//
// One mutex guards it all. It is never held while a database loads, an engine runs or a listener is
// called. The request list's mutex may be taken inside it, never the other way round. Initialize
// and Finalize hold a mutex of their own besides, taken before the others.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "api/request_list.h"
#include "api/result_store.h"
#include "api/stroke_buffer.h"

inline constexpr char LATEST_UPDATE_FOR_HWRENGINE[] = "13626965_#16_2018_05_17";

class OrlaRecognitionTextImpl : public std::enable_shared_from_this<OrlaRecognitionTextImpl> {
 public:
  // Null when the object could not be allocated.
  static OrlaRecognitionTextImpl* Of(const OrlaRecognitionText& object) {
    return object.impl_.get();
  }

  explicit OrlaRecognitionTextImpl(
      const HWR::engine::Recognizers& recognizers = HWR::engine::Recognizers::Real())
      : recognizers_(recognizers) {}

  // From inside a listener, while another thread initializes or finalizes the object, Initialize
  // answers 14 and Finalize returns at once: the other call decides, and a listener never waits.
  int Initialize();
  void Finalize();

  // An empty secondary source means none.
  int SetLanguage(const char* mainPath, const char* subPath, const char* code);
  int SetLanguage(HWR::Bytes mainData, HWR::Bytes subData, const char* code);
  int SetUserDictionary(const uint16_t* words, uint32_t length);
  void DestoryUserDictionary();

  void SetRecogType(const char* type);
  bool SetRecogMode(const char* mode);
  void SetAsyncMode(bool on);
  void SetStrokeMode(bool on);
  void SetBaseline(int base, int upper);
  void SetListener(OrlaRecognitionTextListener* listener);

  int AddStroke(const float* x, const float* y, int num);
  int AddStroke(const int* x, const int* y, int num);
  int RemoveStroke(int index);
  void RemoveAllStrokes();

  int Recognize();
  void StopAsync();

  // Calls `read` with the result store, or with null before Initialize, while no result can arrive.
  // On the thread of this object's listener, while it is called, the store is its request's own.
  auto WithResult(auto read) {
    if (HWR::api::ResultStore* own = ResultOfListener()) return read(own);
    const Lock lock(mutex_);
    return read(results_.get());
  }
  // A copy of one whole result.
  HWR::api::Result GetResult();

  // Writes a record of the debugging point file.
  static void SavePlt(const char* path, HWR::InkView ink, bool truncate, const char* label);

 private:
  using Lock = std::lock_guard<std::mutex>;
  using Request = HWR::api::Request;
  using RequestList = HWR::api::RequestList;
  // Gives a database of that language id and index, which is unconstructed when it was refused.
  using Loader = std::function<std::shared_ptr<HWR::TextDB>(short type, int index)>;

  // Locked, unless a listener is the caller and another thread holds it.
  std::unique_lock<std::mutex> LockLife();
  void Release();
  // Unless a listener is the caller, waits for every asynchronous request of this object to end.
  void AwaitRequests();

  int SelectLanguage(const char* code, const Loader& main, const Loader& secondary);
  void DestroyDB();

  template <typename Coordinate>
  int AddCoordinates(const Coordinate* x, const Coordinate* y, int num);
  void ResetIncrementalState();
  // As a request is made: the requests made before it may still publish.
  void ClearResult();
  // For good: no request made before publishes.
  void EraseResult();

  int AdjustPoints(Request& request);
  std::shared_ptr<RequestList> RequestsNow();
  int RecognizeHere(RequestList& list, const RequestList::RequestPtr& request, uint64_t stopCount);
  class InFlight;
  int RecognizeAsync(const std::shared_ptr<RequestList>& list,
                     const RequestList::RequestPtr& request, uint64_t stopCount,
                     InFlight& inFlight);
  void RecognizeThread(RequestList& list, Request& request);
  void EndRequest();
  void ReturnStopAsyncResult(RequestList& list, Request& request) const;
  bool IsOvertakenByThePen(RequestList& list, const Request& request);
  void Publish(Request& request, int code, const HWR::api::EngineOutput& output);
  // Calls the request's listener, which reads the request's own result meanwhile.
  void Notify(RequestList& list, Request& request, int code) const;
  HWR::api::ResultStore* ResultOfListener() const;

  const HWR::engine::Recognizers& recognizers_;

  std::mutex lifeMutex_;
  std::mutex mutex_;
  // The asynchronous requests of this object that were made and have not ended, whichever request
  // list has them: Finalize waits for them all, also for those of a list that a listener's
  // Initialize replaced, whose listeners may still be running. Its mutex comes after all others,
  // and nothing is waited for while it is held, as a worker takes it while being joined.
  std::mutex flightMutex_;
  int requestsInFlight_ = 0;
  std::condition_variable requestEnded_;
  // StopAsync calls that wait, from outside a listener: no asynchronous request starts meanwhile,
  // and a synchronous one is stopped.
  int stopsWaiting_ = 0;
  class Waiting;
  HWR::api::Settings settings_;
  int16_t m_nMainLangId = 0;
  std::string m_szLanguageCode;
  bool m_bAsyncMode = true;
  bool m_bStrokeMode = false;

  HWR::api::StrokeBuffer strokes_;
  bool m_bNewWriting = true;  // the next stroke starts a new ink
  int m_nStrokeCount = 0;     // since the last reset
  int m_nSkipCount = 3;       // stroke-mode requests skipped in a row
  int m_nID = 0;              // only logged
  // Null until a stroke-mode request needs it. A request may extend only the very object that it
  // was made with, so replacing it disowns those in flight.
  std::shared_ptr<const HWR::api::Prefix> prefix_;

  // Both exist from Initialize to Finalize.
  std::shared_ptr<RequestList> requests_;
  std::unique_ptr<HWR::api::ResultStore> results_;
  uint64_t lastSequence_ = 0;
  uint64_t publishedSequence_ = 0;

  // Held while the listener is cloned, so that the client may delete one that it has replaced.
  std::mutex listenerMutex_;
  OrlaRecognitionTextListener* m_pListener = nullptr;
};

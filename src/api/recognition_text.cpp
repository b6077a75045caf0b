// The exported recognizer object: forwards to its implementation, and lets no exception out.
#include "orla/recognition_text.h"

#include "api/recognizer_impl.h"
#include "engine/boundary.h"

namespace {

using HWR::api::CharInfo;
using HWR::api::ResultStore;
using Impl = OrlaRecognitionTextImpl;

// The implementation is null when its allocation failed in the constructor. The null test comes
// before the call runs, so the lambdas may use impl_ without testing it again.
int Forward(const std::shared_ptr<Impl>& impl, auto call) {
  return impl ? HWR::engine::Guarded("OrlaRecognitionText", call) : HWR::kErrMissing;
}

// Before Initialize, the answer is 0 or null.
template <typename Read>
auto ReadResult(const std::shared_ptr<Impl>& impl, Read read) {
  using Value = std::invoke_result_t<Read, ResultStore&>;
  // Value is whatever the reader returns, so the same code answers 0 for a count and null for a
  // string. The store is also missing after Finalize, which resets it.
  if (!impl) return Value{};
  return impl->WithResult([&](ResultStore* store) { return store ? read(*store) : Value{}; });
}

// A negative size must not reach the span, where it would become a huge unsigned length. Null data
// or a size below 1 gives an empty view, which for the secondary database means none.
HWR::Bytes BytesAt(const char* data, int size) {
  return data != nullptr && size > 0 ? std::as_bytes(std::span(data, size)) : HWR::Bytes();
}

// The second parameter takes no part in deduction, so T comes from the place alone. Otherwise
// Give(column, nullptr) would deduce two different types and not compile.
template <typename T>
void Give(T* place, std::type_identity_t<T> value) {
  if (place != nullptr) *place = value;
}

}  // namespace

OrlaRecognitionTextListener::~OrlaRecognitionTextListener() = default;

// A failed allocation leaves impl_ null instead of throwing at the client; later calls then answer
// with an error, 0, null or false, or do nothing.
OrlaRecognitionText::OrlaRecognitionText()
    : impl_(HWR::engine::Guarded(
          "OrlaRecognitionText", [] { return std::make_shared<Impl>(); },
          std::shared_ptr<Impl>())) {}

// Outside a listener this waits for the asynchronous requests in flight. Inside one it cannot
// wait, and the worker's own reference keeps the implementation alive after this object is gone.
OrlaRecognitionText::~OrlaRecognitionText() { Finalize(); }

int OrlaRecognitionText::Initialize() {
  return Forward(impl_, [&] { return impl_->Initialize(); });
}

void OrlaRecognitionText::Finalize() {
  if (impl_) impl_->Finalize();
}

int OrlaRecognitionText::SetLanguage(const char* mainPath, const char* subPath, const char* code,
                                     unsigned short) {
  return Forward(impl_, [&] { return impl_->SetLanguage(mainPath, subPath, code); });
}

// The bytes are copied during the call, so the client may free its buffers once it returns. The
// last parameter is ignored.
int OrlaRecognitionText::SetLanguage(const char* mainData, int mainSize, const char* subData,
                                     int subSize, const char* code, unsigned short) {
  return Forward(impl_, [&] {
    return impl_->SetLanguage(BytesAt(mainData, mainSize), BytesAt(subData, subSize), code);
  });
}

int OrlaRecognitionText::SetUserDictionary(const unsigned short* words, unsigned int length) {
  return Forward(impl_, [&] { return impl_->SetUserDictionary(words, length); });
}

void OrlaRecognitionText::DestoryUserDictionary() {
  if (impl_) impl_->DestoryUserDictionary();
}

void OrlaRecognitionText::SetRecogType(const char* type) {
  if (impl_) impl_->SetRecogType(type);
}

// False also when the object has no implementation.
bool OrlaRecognitionText::SetRecogMode(const char* mode) {
  return impl_ && impl_->SetRecogMode(mode);
}

void OrlaRecognitionText::SetAsyncMode(bool on) {
  if (impl_) impl_->SetAsyncMode(on);
}

void OrlaRecognitionText::SetStrokeMode(bool on) {
  if (impl_) impl_->SetStrokeMode(on);
}

void OrlaRecognitionText::SetBaseline(int base, int upper) {
  if (impl_) impl_->SetBaseline(base, upper);
}

// The listener is not owned. An asynchronous request clones it when it starts, so the pointer must
// stay valid until it is replaced or Finalize has dropped it.
void OrlaRecognitionText::SetListener(OrlaRecognitionTextListener* listener) {
  if (impl_) impl_->SetListener(listener);
}

int OrlaRecognitionText::AddStroke(const float* x, const float* y, int num) {
  return Forward(impl_, [&] { return impl_->AddStroke(x, y, num); });
}

int OrlaRecognitionText::AddStroke(const int* x, const int* y, int num) {
  return Forward(impl_, [&] { return impl_->AddStroke(x, y, num); });
}

int OrlaRecognitionText::RemoveStroke(int index) {
  return Forward(impl_, [&] { return impl_->RemoveStroke(index); });
}

void OrlaRecognitionText::RemoveAllStrokes() {
  if (impl_) impl_->RemoveAllStrokes();
}

int OrlaRecognitionText::Recognize() {
  // A copy: the listener may delete this object before the call has returned.
  const std::shared_ptr<Impl> impl = impl_;
  // The lambda has to use the local copy too: impl_ would be read through this object, which may
  // be deleted by then.
  return Forward(impl, [&] { return impl->Recognize(); });
}

// Called outside a listener, it returns only when the requests in flight have ended. Called inside
// one, it asks for the stop and returns at once, since waiting would include the caller's own
// request.
void OrlaRecognitionText::StopAsync() {
  if (impl_) impl_->StopAsync();
}

int OrlaRecognitionText::GetResultCount() const {
  return ReadResult(impl_, [](const ResultStore& store) {
    return static_cast<int>(store.Current().candidates.size());
  });
}

const unsigned short* OrlaRecognitionText::GetResultString(int index) const {
  return ReadResult(impl_, [&](const ResultStore& store) { return store.String(index); });
}

unsigned int OrlaRecognitionText::GetResultLength(int index) const {
  return ReadResult(impl_, [&](const ResultStore& store) {
    // The test keeps an index without a candidate from reading outside the vector; the length is
    // then 0.
    return store.Has(index) ? static_cast<unsigned int>(store.Current().candidates[index].size())
                            : 0;
  });
}

int OrlaRecognitionText::GetCharResultInfo(int** charPointNum, int** startStroke, int** startPoint,
                                           int** endStroke, int** endPoint, int* num) {
  // The columns are nulled first because the reader below does not run without a store. The client
  // then finds null arrays and a count of 0 rather than stale pointers.
  for (int** column : {charPointNum, startStroke, startPoint, endStroke, endPoint}) {
    Give(column, nullptr);
  }
  const int count = ReadResult(impl_, [&](ResultStore& store) {
    Give(charPointNum, store.Column(&CharInfo::CharPointNum));
    Give(startStroke, store.Column(&CharInfo::StartStroke));
    Give(startPoint, store.Column(&CharInfo::StartPoint));
    Give(endStroke, store.Column(&CharInfo::EndStroke));
    Give(endPoint, store.Column(&CharInfo::EndPoint));
    // The result's own count, whatever the modes now: it always agrees with the best candidate.
    return static_cast<int>(store.Current().chars.size());
  });
  Give(num, count);
  return count;
}

void OrlaRecognitionText::GetCharResultInfoIncudingDelayStrokes(int**, int***, int***, int***,
                                                                int***, int***, int*) {}

// The string is a static constant, so it stays valid after this object is gone and needs no
// implementation.
const char* OrlaRecognitionText::GetEngineVersion() const { return LATEST_UPDATE_FOR_HWRENGINE; }

// The mechanism behind the record classes that are built in two steps: an empty object, then
// Construct(). Used before that, an object records error 8 and answers with a marker value.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "core/error.h"

namespace HWR {

// `Record` names its class in kClassName and its construction in kConstructName.
template <typename Record>
class TwoPhase {
 public:
  TwoPhase() = default;
  TwoPhase(const TwoPhase&) = delete;
  TwoPhase& operator=(const TwoPhase&) = delete;
  ~TwoPhase() {
    if (!record_) NoteUnconstructed();
  }

  bool IsConstructed() const { return record_ != nullptr; }

 protected:
  // 1 for success, else 0 with error 18: no memory for the record.
  int ConstructRecord(Record record = {}) {
    if (record_) return Fail(kErrConstructed, Record::kConstructName, 0);
    record_.reset(new (std::nothrow) Record(std::move(record)));
    return record_ ? 1 : Fail(kErrAllocation, Record::kConstructName, 0);
  }

  // Null, with the error recorded, before Construct().
  Record* Data() const {
    if (!record_) [[unlikely]]
      NoteUnconstructed();
    return record_.get();
  }

  template <typename T>
  T Get(T Record::*field, std::type_identity_t<T> marker = {}) const {
    const Record* record = Data();
    return record ? record->*field : marker;
  }

  template <typename T>
  void Set(T Record::*field, std::type_identity_t<T> value) {
    if (Record* record = Data()) record->*field = std::move(value);
  }

  void ResetRecord() {
    if (Record* record = Data()) record->Reset();
  }

 private:
  static void NoteUnconstructed() { RecordError(kErrNotConstructed, Record::kClassName); }

  std::unique_ptr<Record> record_;
};

}  // namespace HWR

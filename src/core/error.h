// How the engine's own code writes the error record.
#pragma once

#include <string>

#include "orla/last_error.h"  // IWYU pragma: export

namespace HWR {

// A name that outlives every thread, so that recording it need not copy it.
class FunctionName {
 public:
  consteval FunctionName(const char* literal) : text_(literal) {}
  constexpr const char* Text() const { return text_; }

 private:
  const char* text_;
};

void RecordError(int code, FunctionName name);

// Records the error and returns `result`, which is not always the recorded code.
template <typename Result>
[[nodiscard]] Result Fail(int code, FunctionName name, Result result) {
  RecordError(code, name);
  return result;
}

// Records the error and returns its code.
[[nodiscard]] inline int Fail(int code, FunctionName name) { return Fail(code, name, code); }

// This thread's error record as it stands, to be put back once later steps have rewritten it.
class SavedError {
 public:
  SavedError() : code_(LastError::Get()), function_(LastError::GetErrorFunctionName()) {}
  void Restore() const {
    LastError::Set(code_);
    LastError::SetErrorFunctionName(function_.c_str());
  }

 private:
  HWRERROR code_;
  std::string function_;  // a copy: the record's own may be rewritten
};

}  // namespace HWR

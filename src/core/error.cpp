/*
 * Keeps one error record per thread, a code and a function name, so threads do not see each
 * other's errors. The name is either a pointer to a literal or a copy in the record's own buffer.
 */
#include "core/error.h"

#include <cstring>

namespace HWR {
namespace {

struct ErrorRecord {
  HWRERROR code = 0;
  const char* name = "";  // a literal, or `copy`
  char copy[255] = {};
};

thread_local ErrorRecord tls_error;

}  // namespace

void RecordError(int code, FunctionName name) {
  tls_error.code = static_cast<HWRERROR>(code);
  tls_error.name = name.Text();
}

void LastError::Set(HWRERROR code) { tls_error.code = code; }

HWRERROR LastError::Get() { return tls_error.code; }

void LastError::SetErrorFunctionName(const char* name) {
  if (name == nullptr) return;
  const size_t size = std::strlen(name) + 1;
  // The size includes the terminator, so 254 characters fit; a longer name leaves the earlier one
  // in place.
  if (size > sizeof tls_error.copy) return;
  std::memmove(tls_error.copy, name, size);  // The caller may hand our own copy back.
  tls_error.name = tls_error.copy;
}

const char* LastError::GetErrorFunctionName() { return tls_error.name; }

}  // namespace HWR

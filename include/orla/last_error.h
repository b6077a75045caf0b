// The per-thread record of the engine's last failure.
#pragma once

#include <cstdint>

#include "orla/export.h"

namespace HWR {

// An error code. Operations also pass on codes of their callees that have no name here.
using HWRERROR = std::uint32_t;

inline constexpr int kOk = 0;
inline constexpr int kErrGeneral = 1;          // a check of an argument or of data failed
inline constexpr int kErrNotCjk = 3;           // a CJK step was asked for another language
inline constexpr int kErrUnitSize = 6;         // the writing area's length unit is 0
inline constexpr int kErrNotConstructed = 8;   // used before Construct succeeded
inline constexpr int kErrConstructed = 11;     // Construct was called twice
inline constexpr int kErrStopped = 12;         // the request was asked to stop
inline constexpr int kErrMissing = 14;         // a null pointer or an uninitialised component
inline constexpr int kErrResample = 15;        // a stroke could not be resampled
inline constexpr int kErrWorkMemory = 16;      // a recognizer's work memory could not be had
inline constexpr int kErrAllocation = 18;      // a holder or a buffer could not be had
inline constexpr int kErrInk = 21;             // the ink is not valid for the operation
inline constexpr int kErrTooManyStrokes = 22;  // for one character or one line
inline constexpr int kErrCjkPage = 27;         // a CJK page gave no text
inline constexpr int kErrFile = 28;            // a database could not be read
inline constexpr int kErrBinding = 29;         // a model or a database could not be bound
inline constexpr int kErrLanguage = 30;        // the database or its language is refused
inline constexpr int kErrColumnFeatures = 60;  // feature extraction, by stage
inline constexpr int kErrFeatures = 61;
inline constexpr int kErrSubStrokeFeatures = 62;

// Nothing clears the record, and a call that succeeds may write it too, so it means something only
// right after a call that failed, on the thread that made the call. Not every failure writes it,
// and it then holds an older record: the recognizer object's own refusals write none (see
// recognition_text.h), nor do UserDB's refusal of the entries of a list for a European database,
// TextEngine::Construct without a main database, RecognizeText's 20 and its 21 for an ink without
// a point, SetReferenceLine's 1, SetStopRecog before Construct and
// SingleCharRecognizer::GetIndexInTable.
class ORLA_API LastError {
 public:
  static void Set(HWRERROR code);
  static HWRERROR Get();

  // Copies the name. One of more than 254 characters is ignored.
  static void SetErrorFunctionName(const char* name);
  // Never null; valid until this thread records another name.
  static const char* GetErrorFunctionName();
};

}  // namespace HWR

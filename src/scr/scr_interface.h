// The door to the single-character recognizer.
//
//   KQW_RECOG_LIB_INFO library;  // once for a database
//   SCRInterface::OpenLibrary(section, library);
//
//   scr::WorkBuffer buffer;  // once for a request
//   SCRInterface::RecognizeInitEx(buffer, scr::kWorkBufferSize, library, 0, 0, 16384, 16384);
//
//   ByteInk bytes;  // for each character
//   SCRInterface::NormalizeData(ink, bytes);
//   SCRInterface::RecognizeEx2(bytes, {}, 10, codes, dists, buffer);
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/byte_ink.h"
#include "core/ink.h"
#include "scr/work_buffer.h"  // IWYU pragma: export

namespace HWR {
namespace scr {

// What the interface returns besides kOk.
inline constexpr int kBadArgument = 9;
inline constexpr int kBufferTooSmall = 51;
inline constexpr int kMisaligned = 52;
inline constexpr int kLibraryRefused = 53;
inline constexpr int kEmptyInk = 54;
inline constexpr int kClassifierFailed = 55;
inline constexpr int kNoCandidate = 56;
inline constexpr int kRulesFailed = 57;  // reserved: the present rules cannot fail
inline constexpr int kNoWriteArea = 58;
inline constexpr int kNoDriver = 59;  // for this kind of library, or for these arguments

}  // namespace scr

class SCRInterface {
 public:
  // Checks a library image, so that any number of buffers can be bound to it.
  static int OpenLibrary(Bytes section, KQW_RECOG_LIB_INFO& library);

  // Resets the buffer and binds it. `bufferSize` limits the memory that a recognition may use. The
  // first form checks the image; the second takes one that OpenLibrary has accepted.
  static int RecognizeInitEx(scr::WorkBuffer& buffer, int bufferSize, Bytes section, uint16_t left,
                             uint16_t top, uint16_t right, uint16_t bottom);
  static int RecognizeInitEx(scr::WorkBuffer& buffer, int bufferSize,
                             const KQW_RECOG_LIB_INFO& library, uint16_t left, uint16_t top,
                             uint16_t right, uint16_t bottom);

  // Takes a pointer, since a request may have no buffer yet.
  static int SetRange(int32_t mask, scr::WorkBuffer* buffer);
  static int SetWriteArea(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom,
                          scr::WorkBuffer* buffer);
  // Degrees, -50 to 50, and 0 to 100. The lower the confidence, the more angles are tried.
  static int SetSlantAngle(int angle, int confidence, scr::WorkBuffer* buffer);

  // The character ink, which is classified: moved to its own box, and shrunk if that is too large.
  // Both conversions give as many pairs as `ink` has.
  static int NormalizeData(InkView ink, ByteInk& characterInk);
  // The area ink, from which the candidate rules judge size and position in the write area.
  static int NormalizeDataEx2(InkView ink, ByteInk& areaInk, const scr::WorkBuffer& buffer);

  // Writes up to min(wanted, 30) codes and their distances, best first; both lists need that much
  // room. A shorter list of codes ends with kNoCode. The candidate rules run only when there is an
  // area ink, and after them distances need not ascend. Long ink is thinned in place.
  static int RecognizeEx2(std::span<BytePoint> ink, ByteInkView areaInk, int wanted,
                          std::span<char16_t> codes, std::span<uint16_t> dists,
                          scr::WorkBuffer& buffer);
  // Whether RecognizeEx2 has a driver for a library of this kind; it refuses every ink otherwise.
  static bool HasDriver(uint32_t libKind);

  // The same among the assigned codes, with the Chinese rules whatever the library's kind. All
  // classes take part when none is assigned, or more than a quarter of them.
  static int RecognizeChineseEx(std::span<BytePoint> ink, ByteInkView areaInk,
                                std::u16string_view assigned, int wanted, std::span<char16_t> codes,
                                std::span<uint16_t> dists, scr::WorkBuffer& buffer);

  // The core of RecognizeChineseEx: keeps the most decisive of the slant trials. `codes` needs room
  // for the buffer's candidateNumber.
  static int WTRecognize(std::span<BytePoint> ink, std::u16string_view assigned,
                         std::span<char16_t> codes, scr::WorkBuffer& buffer);

  // Which of the templates of `code` lies nearest to the ink, counted from 0; negative on failure.
  // Only a Korean library answers: the others recognize the ink into the lists and give -1.
  static int GetTemplateID(std::span<BytePoint> ink, ByteInkView areaInk, int wanted,
                           std::span<char16_t> codes, std::span<uint16_t> dists,
                           scr::WorkBuffer& buffer, char16_t code, int& distance);
};

}  // namespace HWR

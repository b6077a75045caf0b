// Binding, settings and the conversions to byte ink. Recognition itself is in drivers.cpp.
#include "scr/scr_interface.h"

#include <algorithm>

#include "core/error.h"
#include "core/global_preproc.h"
#include "core/numeric.h"
#include "scr/normalize.h"

namespace HWR {
namespace {

constexpr FunctionName kInitName = "SCRInterface::RecognizeInitEx";

// Shrinks 0..side to the range of a byte coordinate, unless it fits already. A value beyond the
// side stops at the edge: it must not wrap, or turn into a mark.
uint8_t ToByteRange(int value, int side) {
  // A side within the limit leaves values unscaled, so small ink keeps its own units. For a larger
  // side the product comes before the division, which rounds down: half the side gives half the
  // limit.
  const int scaled = side > kMaxByteCoordinate ? value * kMaxByteCoordinate / side : value;
  return static_cast<uint8_t>(std::min(scaled, kMaxByteCoordinate));
}

// One `side` serves both axes, so the shape keeps its proportions. The caller picks the origin:
// the corner of the ink's box for character ink, 0 and 0 for area ink.
void ToByteInk(InkView ink, int left, int top, int side, ByteInk& bytes) {
  // The list gets its full length at once, filled with end marks. The transform overwrites only
  // the pairs before the ink's end, so whatever follows them is already closed.
  bytes.assign(ink.size(), kByteInkEnd);
  std::ranges::transform(BeforeInkEnd(ink), bytes.begin(), [&](Point pair) {
    // Marks are told apart before the origin is subtracted, since the shift would turn them into
    // ordinary coordinates.
    if (IsMark(pair)) return kByteStrokeEnd;
    return BytePoint{ToByteRange(pair.x - left, side), ToByteRange(pair.y - top, side)};
  });
}

struct Area {
  uint16_t left, top, right, bottom;

  // Both comparisons are strict, so an area from 10 to 10 is refused. A valid area therefore has
  // right and bottom of at least 1, and the side derived from them can never be 0.
  bool IsValid() const { return right > left && bottom > top; }
};

// The side is the larger of right and bottom, measured from the origin and not from the area's own
// corner. For 100, 200, 1000, 2000 it is 2000, and all four edges shrink by that one scale.
// NormalizeDataEx2 uses the same side and origin, which puts area ink and stored area in the same
// units.
void StoreWriteArea(Area area, scr::WorkBuffer& buffer) {
  const uint16_t side = std::max(area.right, area.bottom);
  buffer.writeArea = {ToByteRange(area.left, side), ToByteRange(area.top, side),
                      ToByteRange(area.right, side), ToByteRange(area.bottom, side)};
  buffer.writeAreaSide = side;
  SCRPostproc::SetGlobal(buffer.writeArea, buffer);
}

int CheckSection(Bytes section) {
  if (section.data() == nullptr) return Fail(kErrGeneral, kInitName, scr::kBadArgument);
  // The address must be a multiple of 4; one that ends in 2, for instance, is refused before
  // anything is read through it.
  if (reinterpret_cast<uintptr_t>(section.data()) % 4 != 0) {
    return Fail(kErrGeneral, kInitName, scr::kMisaligned);
  }
  return kOk;
}

int CheckBufferSize(int size) {
  return size < scr::kWorkBufferSize ? Fail(kErrAllocation, kInitName, scr::kBufferTooSmall) : kOk;
}

}  // namespace

int SCRInterface::OpenLibrary(Bytes section, KQW_RECOG_LIB_INFO& library) {
  library = {};
  if (const int result = CheckSection(section); result != kOk) return result;
  // Parsing goes into a local, so a refused image leaves the caller with the reset descriptor and
  // not a half-filled one.
  KQW_RECOG_LIB_INFO parsed;
  if (SCRRecog::PrepareRecogLibrary(section, parsed) < 1) {
    return Fail(kErrGeneral, kInitName, scr::kLibraryRefused);
  }
  library = parsed;
  return kOk;
}

int SCRInterface::RecognizeInitEx(scr::WorkBuffer& buffer, int bufferSize, Bytes section,
                                  uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
  const Area area{left, top, right, bottom};
  if (!area.IsValid()) return Fail(kErrGeneral, kInitName, scr::kBadArgument);
  // OpenLibrary repeats this check, but making it here as well refuses a bad section while the
  // buffer still holds its old state.
  if (const int result = CheckSection(section); result != kOk) return result;
  if (const int result = CheckBufferSize(bufferSize); result != kOk) return result;

  // From here on a failure leaves the buffer reset and unbound; the refusals above leave it
  // untouched.
  buffer = {};
  KQW_RECOG_LIB_INFO library;
  if (const int result = OpenLibrary(section, library); result != kOk) return result;
  return RecognizeInitEx(buffer, bufferSize, library, left, top, right, bottom);
}

int SCRInterface::RecognizeInitEx(scr::WorkBuffer& buffer, int bufferSize,
                                  const KQW_RECOG_LIB_INFO& library, uint16_t left, uint16_t top,
                                  uint16_t right, uint16_t bottom) {
  const Area area{left, top, right, bottom};
  if (library.classNum == 0 || !area.IsValid()) {
    return Fail(kErrGeneral, kInitName, scr::kBadArgument);
  }
  if (const int result = CheckBufferSize(bufferSize); result != kOk) return result;

  // Each field not named here returns to its default, including the code range and slant of an
  // earlier request. SetRange, SetSlantAngle and SetWriteArea must therefore come after this call.
  // The scratch size is what remains of the caller's limit once the parameter set is taken off.
  buffer = {.libInfo = library, .scratchSize = bufferSize - scr::kParameterSetSize};
  StoreWriteArea(area, buffer);
  return kOk;
}

int SCRInterface::SetRange(int32_t mask, scr::WorkBuffer* buffer) {
  // A missing buffer is reported as kErrMissing here, whereas the two setters below report it as
  // kErrGeneral.
  if (buffer == nullptr) return Fail(kErrMissing, "SCRInterface::SetRange", scr::kBadArgument);
  buffer->codeRangeMask = mask;
  return kOk;
}

int SCRInterface::SetWriteArea(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom,
                               scr::WorkBuffer* buffer) {
  const Area area{left, top, right, bottom};
  if (buffer == nullptr || !area.IsValid()) {
    return Fail(kErrGeneral, "SCRInterface::SetWriteArea", scr::kBadArgument);
  }
  StoreWriteArea(area, *buffer);
  // The unshrunk side is compared: only an area that had to be scaled down switches full screen
  // on.
  if (buffer->writeAreaSide > kMaxByteCoordinate) SCRPostproc::SetFullScreen(true, *buffer);
  return kOk;
}

int SCRInterface::SetSlantAngle(int angle, int confidence, scr::WorkBuffer* buffer) {
  // Both values are checked before either is stored, so a refusal keeps the old pair and the
  // narrowing casts below cannot change a value.
  if (buffer == nullptr || !InRange(angle, -scr::kMaxSlant, scr::kMaxSlant) ||
      !InRange(confidence, 0, scr::kFullConfidence)) {
    return Fail(kErrGeneral, "SCRInterface::SetSlantAngle", scr::kBadArgument);
  }
  buffer->slantAngle = static_cast<int16_t>(angle);
  buffer->slantConfidence = static_cast<uint16_t>(confidence);
  return kOk;
}

int SCRInterface::NormalizeData(InkView ink, ByteInk& characterInk) {
  if (ink.empty()) return Fail(kErrGeneral, "SCRInterface::NormalizeData", scr::kBadArgument);
  const RectHcr box = BoxOf(BeforeInkEnd(ink));
  // The longer side of the box sets the scale for both axes: a box of 600 by 300 is shrunk by 600
  // throughout and stays twice as wide as high.
  ToByteInk(ink, box.MinX, box.MinY, std::max(box.Width(), box.Height()), characterInk);
  return kOk;
}

int SCRInterface::NormalizeDataEx2(InkView ink, ByteInk& areaInk, const scr::WorkBuffer& buffer) {
  constexpr FunctionName kName = "SCRInterface::NormalizeDataEx2";
  if (ink.empty()) return Fail(kErrGeneral, kName, scr::kBadArgument);
  // No valid area has a side of 0, so this value stands for a buffer without a write area.
  if (buffer.writeAreaSide == 0) return Fail(kErrGeneral, kName, scr::kNoWriteArea);
  ToByteInk(ink, 0, 0, buffer.writeAreaSide, areaInk);
  return kOk;
}

}  // namespace HWR

#include "engine/db_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace HWR::engine {
namespace {

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

File Open(const char* path) { return File(path != nullptr ? std::fopen(path, "rb") : nullptr); }

bool Fill(const File& file, std::span<std::byte> bytes) {
  return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

bool ReadTail(const char* path, std::span<std::byte> tail) {
  const File file = Open(path);
  return file && std::fseek(file.get(), -std::ssize(tail), SEEK_END) == 0 && Fill(file, tail);
}

}  // namespace

int ReadWholeFile(const char* path, FunctionName name, Image& image) {
  const File file = Open(path);
  if (!file) return Fail(kErrFile, name, kErrMissing);

  // Not by seeking: a folder opens too, and seeks to an absurd end.
  struct stat status {};
  if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
    return Fail(kErrFile, name, kErrGeneral);
  }
  image.resize(static_cast<size_t>(status.st_size));
  return Fill(file, image) ? kOk : Fail(kErrFile, name, kErrGeneral);
}

int64_t VersionOf(Bytes image) {
  ByteReader in(image.last(kVersionSize));
  const int64_t first = in.I32();
  return first + in.I32();
}

int64_t DatabaseFileVersion(const char* path) {
  std::array<std::byte, kVersionSize> tail{};
  return ReadTail(path, tail) ? VersionOf(tail) : -1;
}

FileCheck CheckDatabaseFile(const char* path) {
  std::array<std::byte, kTrailerMarker.size() + kVersionSize> trailer{};
  if (!ReadTail(path, trailer)) return FileCheck::kUnreadable;
  const Bytes marker = std::as_bytes(std::span(kTrailerMarker));
  return std::ranges::equal(marker, Bytes(trailer).first(marker.size())) ? FileCheck::kDatabase
                                                                         : FileCheck::kForeign;
}

}  // namespace HWR::engine

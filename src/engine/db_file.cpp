#include "engine/db_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace HWR::engine {
namespace {

// A regular file, or nothing. It is opened without waiting, since opening a FIFO waits for a
// writer that may never come; a folder or a device is no database either.
class File {
 public:
  explicit File(const char* path) {
    if (path == nullptr) return;
    fd_ = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd_ >= 0 && fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) {
      size_ = status.st_size;
    } else {
      Close();
    }
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { Close(); }

  explicit operator bool() const { return fd_ >= 0; }
  int64_t Size() const { return size_; }

  // Fails on a short read.
  bool ReadAt(int64_t offset, std::span<std::byte> bytes) const {
    while (!bytes.empty()) {
      const ssize_t got = pread(fd_, bytes.data(), bytes.size(), offset);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      bytes = bytes.subspan(static_cast<size_t>(got));
      offset += got;
    }
    return true;
  }

 private:
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  int fd_ = -1;
  int64_t size_ = 0;
};

bool ReadTail(const char* path, std::span<std::byte> tail) {
  const File file(path);
  const auto size = static_cast<int64_t>(tail.size());
  return file && file.Size() >= size && file.ReadAt(file.Size() - size, tail);
}

}  // namespace

int ReadWholeFile(const char* path, FunctionName name, Image& image) {
  const File file(path);
  if (!file) return Fail(kErrFile, name, kErrMissing);
  if (file.Size() <= 0) return Fail(kErrFile, name, kErrGeneral);
  image.resize(static_cast<size_t>(file.Size()));
  return file.ReadAt(0, image) ? kOk : Fail(kErrFile, name, kErrGeneral);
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

/*
 * Moves one sector between a 512-byte buffer and a file of its own. Each function opens the path
 * afresh and leaves closing to FileDescriptor, so no descriptor outlives a call.
 */
#include "disk/sector_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace disk {
namespace {

// Closes the descriptor when the operation ends, whichever way it ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

bool SectorImageExists(const std::filesystem::path& path) {
  // The temporary lives until the end of the full expression, so the file is closed again after
  // valid() has answered. A file that may only be read counts as not existing here.
  return FileDescriptor(::open(path.c_str(), O_RDWR | O_CLOEXEC)).valid();
}

SectorImageResult WriteSectorImage(const std::filesystem::path& path, ConstSectorBytes sector) {
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file.valid()) return SectorImageResult::AccessError;
  const ssize_t written = ::write(file.get(), sector.data(), sector.size());
  return written == static_cast<ssize_t>(sector.size()) ? SectorImageResult::Ok : SectorImageResult::AccessError;
}

SectorImageResult ReadSectorImage(const std::filesystem::path& path, SectorBytes sector) {
  FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  struct stat info {};
  // The size is checked before reading, so a 513-byte file is refused and not cut to its first 512
  // bytes.
  if (!file.valid() || ::fstat(file.get(), &info) != 0 || info.st_size != static_cast<off_t>(kSectorSize)) {
    return SectorImageResult::WrongSize;
  }
  // Reading into a local array first keeps a short read from leaving half a sector with the
  // caller.
  std::array<uint8_t, kSectorSize> bytes{};
  const ssize_t got = ::read(file.get(), bytes.data(), bytes.size());
  if (got != static_cast<ssize_t>(bytes.size())) return SectorImageResult::AccessError;
  std::copy(bytes.begin(), bytes.end(), sector.begin());
  return SectorImageResult::Ok;
}

}  // namespace disk

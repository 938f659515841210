/*
 * Serves a drive's sectors from an image file or a block device. OpenImageDrive opens the path,
 * finds its size and hands the descriptor to an ImageDrive, which closes it at the end. Writes go
 * through the ordinary descriptor and are flushed. Reads of a block device use a second, direct
 * descriptor with an aligned buffer where both could be had, and otherwise the ordinary one.
 */
#include "platform/bios/image_drive.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace bios {
namespace {

using disk::BiosStatus;
using disk::kSectorSize;

// Owns both descriptors and the bounce buffer, so copying is disabled: a copy would close and free
// them twice.
class ImageDrive final : public DriveBackend {
 public:
  ImageDrive(int fd, bool writable, uint64_t sectorCount) : fd_(fd), writable_(writable), sectorCount_(sectorCount) {}
  ~ImageDrive() override {
    if (directFd_ >= 0) ::close(directFd_);
    ::close(fd_);
    std::free(bounce_);
  }
  ImageDrive(const ImageDrive&) = delete;
  ImageDrive& operator=(const ImageDrive&) = delete;

  // Block devices are read around the page cache, so that a read-back shows what the medium
  // holds and not what the write left in memory.
  void BypassCacheForReads(int directFd, unsigned logicalBlockSize, std::optional<KernelGeometry> kernel) {
    directFd_ = directFd;
    blockSize_ = std::max<unsigned>(logicalBlockSize, kSectorSize);
    kernel_ = kernel;
    // Direct I/O needs an aligned buffer and whole logical blocks. Without the buffer, Read falls
    // back to the ordinary descriptor; the pointer is reset because posix_memalign need not leave
    // it null on failure.
    if (directFd_ >= 0 && ::posix_memalign(&bounce_, 4096, blockSize_) != 0) bounce_ = nullptr;
  }

  uint64_t SectorCount() const override { return sectorCount_; }
  bool IsWritable() const override { return writable_; }
  std::optional<KernelGeometry> KernelGeometryHint() const override { return kernel_; }

  BiosStatus Read(uint64_t sector, disk::SectorBytes buffer) override {
    // Checked before the multiplication, so the byte offset stays within the drive's size.
    if (sector >= sectorCount_) return BiosStatus::SectorNotFound;
    const off_t offset = static_cast<off_t>(sector * kSectorSize);
    if (directFd_ >= 0 && bounce_ != nullptr) {
      // Rounds down to the block that contains the sector. With 4096-byte blocks, sector 9 is at
      // offset 4608, the block starts at 4096, and the copy begins 512 bytes into the buffer.
      const off_t blockStart = offset - offset % static_cast<off_t>(blockSize_);
      if (PreadAll(directFd_, bounce_, blockSize_, blockStart)) {
        std::memcpy(buffer.data(), static_cast<uint8_t*>(bounce_) + (offset - blockStart), kSectorSize);
        return BiosStatus::Success;
      }
      // No second try through the page cache, which could return data the medium does not hold.
      return BiosStatus::SectorNotFound;
    }
    // Filled completely before the caller's buffer is touched, so a failed read changes nothing
    // there.
    uint8_t bytes[kSectorSize];
    if (!PreadAll(fd_, bytes, kSectorSize, offset)) return BiosStatus::SectorNotFound;
    std::memcpy(buffer.data(), bytes, kSectorSize);
    return BiosStatus::Success;
  }

  BiosStatus Write(uint64_t sector, disk::ConstSectorBytes buffer) override {
    if (!writable_) return BiosStatus::WriteProtected;
    if (sector >= sectorCount_) return BiosStatus::SectorNotFound;
    const off_t offset = static_cast<off_t>(sector * kSectorSize);
    std::size_t done = 0;
    while (done < kSectorSize) {
      // A short write continues from where it stopped, and a signal merely repeats the call.
      const ssize_t n = ::pwrite(fd_, buffer.data() + done, kSectorSize - done, offset + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return BiosStatus::SectorNotFound;
      done += static_cast<std::size_t>(n);
    }
    // Until this flush succeeds the data may exist only in memory, so its failure fails the write.
    return ::fdatasync(fd_) == 0 ? BiosStatus::Success : BiosStatus::SectorNotFound;
  }

 private:
  static bool PreadAll(int fd, void* to, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pread(fd, static_cast<uint8_t*>(to) + done, size - done, offset + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      // 0 means end of file: the range is incomplete, and trying again would loop forever.
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  int fd_;
  bool writable_;
  uint64_t sectorCount_;
  int directFd_ = -1;
  unsigned blockSize_ = kSectorSize;
  void* bounce_ = nullptr;
  std::optional<KernelGeometry> kernel_;
};

}  // namespace

std::variant<std::unique_ptr<DriveBackend>, OpenFailure> OpenImageDrive(const std::string& path, bool readOnly) {
  bool writable = !readOnly;
  int fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  // Only a refusal of write access leads to a second, read-only attempt; a missing file, for
  // example, is reported straight away.
  if (fd < 0 && writable && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    writable = false;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return OpenFailure{std::strerror(errno)};

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Saved first, because close may change errno.
    const int error = errno;
    ::close(fd);
    return OpenFailure{std::strerror(error)};
  }
  const bool blockDevice = S_ISBLK(info.st_mode);
  if (!blockDevice && !S_ISREG(info.st_mode)) {
    ::close(fd);
    return OpenFailure{"neither an image file nor a block device"};
  }
  uint64_t bytes = static_cast<uint64_t>(info.st_size);
  // For a block device st_size does not give the capacity, so the kernel is asked.
  if (blockDevice && ::ioctl(fd, BLKGETSIZE64, &bytes) != 0) {
    const int error = errno;
    ::close(fd);
    return OpenFailure{std::strerror(error)};
  }

  // From here the drive owns fd, so no path below closes it. The division drops a partial sector:
  // 1000 bytes make 1 sector.
  auto drive = std::make_unique<ImageDrive>(fd, writable, bytes / kSectorSize);
  if (blockDevice) {
    int logical = 0;
    if (::ioctl(fd, BLKSSZGET, &logical) != 0) logical = kSectorSize;
    std::optional<KernelGeometry> kernel;
    hd_geometry geo{};
    if (::ioctl(fd, HDIO_GETGEO, &geo) == 0 && geo.heads > 0 && geo.sectors > 0) {
      kernel = KernelGeometry{.Heads = geo.heads, .SectorsPerTrack = geo.sectors};
    }
    // If the direct open fails, -1 is passed on and Read uses the ordinary descriptor.
    drive->BypassCacheForReads(::open(path.c_str(), O_RDONLY | O_DIRECT | O_CLOEXEC), static_cast<unsigned>(logical),
                               kernel);
  }
  return drive;
}

}  // namespace bios

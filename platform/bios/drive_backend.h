// What owns one drive's sectors: an image file, a block device or memory. Back ends address
// sectors by number and know nothing of C/H/S or of the BIOS calling convention.
#pragma once

#include <cstdint>
#include <optional>

#include "disk/bios_disk.h"

namespace bios {

// Heads and sectors per track as the kernel reports them for a block device.
struct KernelGeometry {
  uint8_t Heads = 0;
  uint8_t SectorsPerTrack = 0;
};

class DriveBackend {
 public:
  virtual ~DriveBackend() = default;

  // Whole sectors; a trailing partial sector is not addressable.
  virtual uint64_t SectorCount() const = 0;
  virtual bool IsWritable() const = 0;

  // One sector; a failed read leaves the buffer as it was.
  virtual disk::BiosStatus Read(uint64_t sector, disk::SectorBytes buffer) = 0;
  // One sector, on the medium (flushed) before Success is reported.
  virtual disk::BiosStatus Write(uint64_t sector, disk::ConstSectorBytes buffer) = 0;

  virtual std::optional<KernelGeometry> KernelGeometryHint() const { return std::nullopt; }
};

}  // namespace bios

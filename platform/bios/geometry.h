// The geometry a drive reports through function 08h, worked out from what is known of it.
#pragma once

#include <cstdint>
#include <optional>

#include "disk/bios_disk.h"
#include "platform/bios/drive_backend.h"
#include "platform/bios/drive_map.h"

namespace bios {

struct GeometryFacts {
  DriveKind Kind = DriveKind::HardDisk;
  uint64_t SectorCount = 0;
  std::optional<disk::DiskGeometry> Given;            // chs= of the drive map
  const uint8_t* FirstSector = nullptr;               // 512 bytes, or nullptr when unreadable
  std::optional<KernelGeometry> Kernel;               // block devices
};

// First rule that applies: the given geometry; a standard floppy size; a floppy's BPB; the
// heads and sectors under which a hard disk's partition entries agree with their LBA fields;
// the BIOS LBA-assist translation (after the kernel's own figures for a block device).
// Cylinders are size / (heads x sectors), at most 1024.
disk::DiskGeometry DetermineGeometry(const GeometryFacts& facts);

struct HeadsAndSectors {
  unsigned Heads = 0;  // 1 to 256
  unsigned SectorsPerTrack = 0;
};

// Heads and sectors per track that a partition table was written under, if it tells.
std::optional<HeadsAndSectors> GeometryFromPartitionTable(const uint8_t* mbr);

}  // namespace bios

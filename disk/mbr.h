// Layout of the master boot record and its four primary partition entries, as bytes with small
// accessors; multi-byte fields are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "disk/bios_disk.h"
#include "disk/chs.h"

namespace disk {

// Master boot record, 512 bytes:
//   0   446  boot code
//   446  16  partition entry 1 (462, 478, 494: entries 2 to 4)
//   510   2  boot signature 55h AAh
inline constexpr std::size_t kPartitionTableOffset = 446;
inline constexpr std::size_t kPartitionEntrySize = 16;
inline constexpr int kPrimaryEntryCount = 4;
inline constexpr std::size_t kBootSignatureOffset = 510;

inline constexpr uint8_t kBootIndicatorActive = 0x80;
inline constexpr uint8_t kTypeEmpty = 0x00;
inline constexpr uint8_t kTypeExtended = 0x05;
inline constexpr uint8_t kTypeExtendedLba = 0x0F;

// Offset of entry 1 to 4 in the master boot record.
constexpr std::size_t PartitionEntryOffset(int entry) {
  return kPartitionTableOffset + kPartitionEntrySize * static_cast<std::size_t>(entry - 1);
}

// One 16-byte partition entry:
//   0  boot indicator (80h active)   4  partition type (00h empty)
//   1  start head                    5  end head
//   2  start sector | cyl bits 8-9   6  end sector | cyl bits 8-9
//   3  start cylinder bits 0-7       7  end cylinder bits 0-7
//   8  first sector (LBA, 4 bytes)   12 sector count (4 bytes)
template <typename Byte>
class BasicPartitionEntry {
 public:
  explicit BasicPartitionEntry(std::span<Byte, kPartitionEntrySize> bytes) : bytes_(bytes) {}

  uint8_t BootIndicator() const { return bytes_[0]; }
  bool IsActive() const { return bytes_[0] == kBootIndicatorActive; }
  uint8_t Type() const { return bytes_[4]; }
  bool IsEmpty() const { return bytes_[4] == kTypeEmpty; }
  ChsAddress Start() const { return UnpackChs({bytes_[1], bytes_[2], bytes_[3]}); }
  ChsAddress End() const { return UnpackChs({bytes_[5], bytes_[6], bytes_[7]}); }
  uint32_t FirstSector() const { return GetLe32(8); }
  uint32_t SectorCount() const { return GetLe32(12); }

  void SetBootIndicator(uint8_t value) requires(!std::is_const_v<Byte>) { bytes_[0] = value; }
  void SetType(uint8_t value) requires(!std::is_const_v<Byte>) { bytes_[4] = value; }
  void SetStart(ChsAddress chs) requires(!std::is_const_v<Byte>) { PutChs(1, chs); }
  void SetEnd(ChsAddress chs) requires(!std::is_const_v<Byte>) { PutChs(5, chs); }
  void SetFirstSector(uint32_t value) requires(!std::is_const_v<Byte>) { PutLe32(8, value); }
  void SetSectorCount(uint32_t value) requires(!std::is_const_v<Byte>) { PutLe32(12, value); }

 private:
  uint32_t GetLe32(std::size_t at) const {
    return static_cast<uint32_t>(bytes_[at]) | static_cast<uint32_t>(bytes_[at + 1]) << 8 |
           static_cast<uint32_t>(bytes_[at + 2]) << 16 | static_cast<uint32_t>(bytes_[at + 3]) << 24;
  }
  void PutLe32(std::size_t at, uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  void PutChs(std::size_t at, ChsAddress chs) {
    const PackedChs packed = PackChs(chs);
    bytes_[at] = packed.Head;
    bytes_[at + 1] = packed.SectorAndCylinderHigh;
    bytes_[at + 2] = packed.CylinderLow;
  }

  std::span<Byte, kPartitionEntrySize> bytes_;
};

using PartitionEntry = BasicPartitionEntry<uint8_t>;
using ConstPartitionEntry = BasicPartitionEntry<const uint8_t>;

// Entry 1 to 4 of a master boot record.
inline PartitionEntry EntryOf(SectorBytes mbr, int entry) {
  return PartitionEntry(mbr.subspan(PartitionEntryOffset(entry)).first<kPartitionEntrySize>());
}
inline ConstPartitionEntry EntryOf(ConstSectorBytes mbr, int entry) {
  return ConstPartitionEntry(mbr.subspan(PartitionEntryOffset(entry)).first<kPartitionEntrySize>());
}

}  // namespace disk

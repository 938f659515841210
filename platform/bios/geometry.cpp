/*
 * Works out heads and sectors per track from the facts about a drive, then derives the cylinders
 * from its size. DetermineGeometry tries its sources in a fixed order and returns at the first
 * that gives an answer; the last rule needs only the size, so there is always a result. For hard
 * disks, candidate shapes are tested by converting the partition table's LBA fields to C/H/S and
 * comparing them with the stored addresses.
 */
#include "platform/bios/geometry.h"

#include <algorithm>
#include <array>
#include <vector>

#include "disk/mbr.h"

namespace bios {
namespace {

struct Shape {
  unsigned Cylinders, Heads, Sectors;
};

// Standard diskette sizes and their geometry.
constexpr std::array kFloppyShapes{
    Shape{40, 1, 8}, Shape{40, 1, 9}, Shape{40, 2, 8},  Shape{40, 2, 9},  Shape{80, 2, 9},
    Shape{80, 2, 15}, Shape{80, 2, 18}, Shape{80, 2, 21}, Shape{80, 2, 36},
};

uint16_t LittleEndian16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// Heads and sectors must not be 0, as they are the divisor. Sectors after the last whole cylinder
// are not counted: 2880 sectors with 2 heads and 18 sectors give 80 cylinders, so MaxCylinder is
// 79. A drive smaller than one cylinder still reports MaxCylinder 0.
disk::DiskGeometry WithCylinders(uint64_t sectorCount, unsigned heads, unsigned sectors) {
  const uint64_t cylinders = std::min<uint64_t>(sectorCount / (uint64_t{heads} * sectors), 1024);
  return disk::DiskGeometry{.MaxCylinder = static_cast<uint16_t>(cylinders == 0 ? 0 : cylinders - 1),
                            .MaxHead = static_cast<uint8_t>(heads - 1),
                            .SectorsPerTrack = static_cast<uint8_t>(sectors)};
}

// Only an exact match counts. The sizes in the table all differ, so the sector count alone picks
// the shape.
std::optional<disk::DiskGeometry> StandardFloppy(uint64_t sectorCount) {
  for (const Shape& shape : kFloppyShapes) {
    if (sectorCount == uint64_t{shape.Cylinders} * shape.Heads * shape.Sectors) {
      return WithCylinders(sectorCount, shape.Heads, shape.Sectors);
    }
  }
  return std::nullopt;
}

// BPB: bytes per sector at 0Bh, sectors per track at 18h, heads at 1Ah.
std::optional<disk::DiskGeometry> FromBpb(const uint8_t* bootSector, uint64_t sectorCount) {
  if (bootSector == nullptr) return std::nullopt;
  const unsigned bytesPerSector = LittleEndian16(bootSector + 0x0B);
  const unsigned sectors = LittleEndian16(bootSector + 0x18);
  const unsigned heads = LittleEndian16(bootSector + 0x1A);
  // Besides rejecting a boot sector without a plausible BPB, these limits keep zeros out of the
  // division in WithCylinders and let the values fit 8-bit fields.
  if (bytesPerSector != 512 || sectors < 1 || sectors > 63 || heads < 1 || heads > 256) return std::nullopt;
  return WithCylinders(sectorCount, heads, sectors);
}

// C/H/S of a sector number under a geometry, cylinder unbounded.
disk::ChsAddress ChsOf(uint64_t sector, unsigned heads, unsigned sectors) {
  const uint64_t track = sector / sectors;
  // The cylinder is capped before the cast, since a wrapped value could fall below 1024 and be
  // compared by mistake. Example: LBA 2048 under 255 x 63 is track 32, remainder 32, hence
  // 0/32/33.
  return disk::ChsAddress{.Cylinder = static_cast<uint16_t>(std::min<uint64_t>(track / heads, 0xFFFF)),
                          .Head = static_cast<uint8_t>(track % heads),
                          .Sector = static_cast<uint8_t>(sector % sectors + 1)};
}

// Counts the start and end addresses that agree with the LBA fields under heads x sectors;
// -1 when any below cylinder 1024 disagrees (those above are clamped by every tool).
int Agreements(const uint8_t* mbr, unsigned heads, unsigned sectors) {
  const disk::ConstSectorBytes bytes(mbr, disk::kSectorSize);
  int agreed = 0;
  for (int i = 1; i <= disk::kPrimaryEntryCount; ++i) {
    const auto entry = disk::EntryOf(bytes, i);
    if (entry.IsEmpty() || entry.SectorCount() == 0) continue;
    // 64-bit sums, so that a start and count near the 32-bit limit do not wrap.
    const uint64_t first = entry.FirstSector();
    const uint64_t last = first + entry.SectorCount() - 1;
    for (const auto& [lba, chs] : {std::pair{first, entry.Start()}, std::pair{last, entry.End()}}) {
      const disk::ChsAddress expected = ChsOf(lba, heads, sectors);
      if (expected.Cylinder > 1023) continue;
      // One mismatch rules the candidate out, however many addresses agreed before it.
      if (!(expected == chs)) return -1;
      ++agreed;
    }
  }
  // 0 means that nothing could be compared, which is no evidence; the caller therefore asks for
  // more than 0.
  return agreed;
}

}  // namespace

std::optional<HeadsAndSectors> GeometryFromPartitionTable(const uint8_t* mbr) {
  if (mbr == nullptr) return std::nullopt;
  const disk::ConstSectorBytes bytes(mbr, disk::kSectorSize);
  // The end of a partition usually lies at a cylinder boundary: its head and sector are then
  // the highest ones. Those come first; the common translations follow.
  std::vector<std::pair<unsigned, unsigned>> candidates;
  for (int i = 1; i <= disk::kPrimaryEntryCount; ++i) {
    const auto entry = disk::EntryOf(bytes, i);
    // A sector of 0 would become a divisor in ChsOf. An end at head 254, sector 63 proposes 255
    // heads and 63 sectors.
    if (!entry.IsEmpty() && entry.End().Sector != 0 && entry.End().Sector <= 63) candidates.emplace_back(entry.End().Head + 1u, entry.End().Sector);
  }
  for (unsigned heads : {255u, 16u, 32u, 64u, 128u, 240u}) candidates.emplace_back(heads, 63u);
  candidates.emplace_back(64u, 32u);

  // The first candidate that fits wins, so the order matters: small partitions can agree with
  // several shapes.
  for (const auto& [heads, sectors] : candidates) {
    if (Agreements(mbr, heads, sectors) > 0) {
      return HeadsAndSectors{.Heads = heads, .SectorsPerTrack = sectors};
    }
  }
  return std::nullopt;
}

disk::DiskGeometry DetermineGeometry(const GeometryFacts& facts) {
  if (facts.Given) return *facts.Given;
  if (facts.Kind == DriveKind::Floppy) {
    if (auto standard = StandardFloppy(facts.SectorCount)) return *standard;
    if (auto fromBpb = FromBpb(facts.FirstSector, facts.SectorCount)) return *fromBpb;
  }
  if (facts.Kind == DriveKind::HardDisk) {
    // The table supplies only heads and sectors; the cylinders come from the drive's real size,
    // which may be larger than the partitions.
    if (auto table = GeometryFromPartitionTable(facts.FirstSector)) {
      return WithCylinders(facts.SectorCount, table->Heads, table->SectorsPerTrack);
    }
  }
  // Zeros would divide by zero, and a sector number above 63 does not fit the six bits of packed
  // C/H/S.
  if (facts.Kind == DriveKind::HardDisk && facts.Kernel && facts.Kernel->Heads > 0 && facts.Kernel->SectorsPerTrack > 0 &&
      facts.Kernel->SectorsPerTrack <= 63) {
    return WithCylinders(facts.SectorCount, facts.Kernel->Heads, facts.Kernel->SectorsPerTrack);
  }
  constexpr uint64_t kMiB = 1024 * 1024 / disk::kSectorSize;  // sectors per MiB
  const uint64_t size = facts.SectorCount;
  // Each limit is what 1024 cylinders of 63 sectors hold with that many heads: 16 x 63 x 1024
  // sectors are 504 MiB. A drive of 1000 MiB has 2048000 sectors and gets 32 heads, so 2048000 /
  // 2016 gives 1015 cylinders.
  const unsigned heads = size <= 504 * kMiB ? 16 : size <= 1008 * kMiB ? 32 : size <= 2016 * kMiB ? 64
                         : size <= 4032 * kMiB ? 128 : 255;
  return WithCylinders(size, heads, 63);
}

}  // namespace bios

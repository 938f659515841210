// C/H/S packing and the partition entry accessors, on bytes laid out as on disk.
#include <array>

#include <gtest/gtest.h>

#include "disk/chs.h"
#include "disk/mbr.h"

namespace {

using disk::ChsAddress;
using disk::PackedChs;

// One case serves both directions. In {0x00, 0xC1, 0x05} the low six bits of 0xC1 give sector 1,
// and its top two bits add 768 to the 5 of the last byte, making cylinder 773.
struct PackCase {
  PackedChs Packed;
  ChsAddress Chs;
};

// Round trips between the three bytes and the address, cylinder bits 8-9 included.
const PackCase kPackCases[] = {
    {{0x00, 0x01, 0x00}, {0, 0, 1}},
    {{0x01, 0x01, 0x00}, {0, 1, 1}},
    {{0x20, 0x21, 0x00}, {0, 32, 33}},       // what sfdisk writes for sector 2048 under 255/63
    {{0x00, 0xC1, 0xFF}, {1023, 0, 1}},
    {{0xFE, 0xFF, 0xFF}, {1023, 254, 63}},
    {{0x00, 0xC1, 0x05}, {773, 0, 1}},
    {{0x00, 0x41, 0x00}, {256, 0, 1}},       // bit 8 alone
    {{0x00, 0x81, 0x00}, {512, 0, 1}},       // bit 9 alone
    {{0xFE, 0x00, 0x00}, {0, 254, 0}},       // a sector of 0 stays 0
};

TEST(ChsPacking, UnpacksAndPacksEveryBitOfTheThreeBytes) {
  for (const auto& c : kPackCases) {
    // Each direction is compared with the table rather than with the other, so matching mistakes
    // in both cannot cancel out.
    const ChsAddress unpacked = disk::UnpackChs(c.Packed);
    // The casts print numbers; a uint8_t would be streamed as a character.
    EXPECT_EQ(unpacked, c.Chs) << int(c.Packed.Head) << "/" << int(c.Packed.SectorAndCylinderHigh) << "/"
                               << int(c.Packed.CylinderLow);
    const PackedChs packed = disk::PackChs(c.Chs);
    EXPECT_EQ(packed.Head, c.Packed.Head);
    EXPECT_EQ(packed.SectorAndCylinderHigh, c.Packed.SectorAndCylinderHigh);
    EXPECT_EQ(packed.CylinderLow, c.Packed.CylinderLow);
  }
}

TEST(PartitionEntry, ReadsAndWritesTheFieldsAtTheirOffsets) {
  std::array<uint8_t, disk::kSectorSize> mbr{};
  mbr[510] = 0x55;
  mbr[511] = 0xAA;
  // Entries count from 1 and take 16 bytes each from offset 446, so entry 3 starts at 446 + 2 * 16
  // = 478. The setters write through to mbr.
  auto entry = disk::EntryOf(disk::SectorBytes(mbr), 3);
  entry.SetBootIndicator(0x80);
  entry.SetType(0x0C);
  entry.SetStart({773, 1, 1});
  entry.SetEnd({1023, 254, 63});
  // Four different bytes in each number make a wrong byte order show: 0x01020304 must be stored as
  // 04 03 02 01.
  entry.SetFirstSector(0x01020304);
  entry.SetSectorCount(0xA0B0C0D0);

  const std::array<uint8_t, 16> expected{0x80, 0x01, 0xC1, 0x05, 0x0C, 0xFE, 0xFF, 0xFF,
                                         0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0};
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), mbr.begin() + 478));
  EXPECT_EQ(mbr[510], 0x55);  // neighbours untouched
  // The last byte of entry 2, just before the entry written.
  EXPECT_EQ(mbr[477], 0x00);

  const auto read = disk::EntryOf(disk::ConstSectorBytes(mbr), 3);
  EXPECT_TRUE(read.IsActive());
  EXPECT_EQ(read.Type(), 0x0C);
  EXPECT_EQ(read.Start(), (ChsAddress{773, 1, 1}));
  EXPECT_EQ(read.End(), (ChsAddress{1023, 254, 63}));
  EXPECT_EQ(read.FirstSector(), 0x01020304u);
  EXPECT_EQ(read.SectorCount(), 0xA0B0C0D0u);
  // Entry 1 was never written and is still all zeros, which counts as empty.
  EXPECT_TRUE(disk::EntryOf(disk::ConstSectorBytes(mbr), 1).IsEmpty());
}

TEST(PartitionEntry, OnlyExactly80hIsActive) {
  std::array<uint8_t, disk::kSectorSize> mbr{};
  // 0x81 and 0xFF also have the top bit set, so testing that bit alone would fail here.
  for (uint8_t indicator : {0x81, 0x01, 0xFF, 0x00}) {
    mbr[446] = indicator;
    EXPECT_FALSE(disk::EntryOf(disk::ConstSectorBytes(mbr), 1).IsActive()) << int(indicator);
  }
}

}  // namespace

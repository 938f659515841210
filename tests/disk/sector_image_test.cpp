// Sector image files on a real file system: exactly 512 bytes, nothing changed on refusal.
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include <gtest/gtest.h>

#include "disk/sector_image.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

using disk::SectorImageResult;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Byte i is seed + 7 * i modulo 256, so Pattern(3) starts 3, 10, 17. Neighbouring bytes differ,
// which makes shifted data show.
std::array<uint8_t, disk::kSectorSize> Pattern(uint8_t seed) {
  std::array<uint8_t, disk::kSectorSize> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

TEST(SectorImage, WriteThenReadReproducesTheSector) {
  TempFolder dir;
  const auto original = Pattern(3);
  ASSERT_EQ(disk::WriteSectorImage(dir / "s.bin", original), SectorImageResult::Ok);
  EXPECT_EQ(ReadBytes(dir / "s.bin").size(), 512u);
  // Starts as zeros, so the comparison below holds only if the read really filled it.
  std::array<uint8_t, disk::kSectorSize> back{};
  ASSERT_EQ(disk::ReadSectorImage(dir / "s.bin", back), SectorImageResult::Ok);
  EXPECT_EQ(back, original);
}

TEST(SectorImage, WriteCutsALongerFileToOneSector) {
  TempFolder dir;
  // Longer than a sector, so overwriting without cutting would leave 4096 bytes.
  WriteBytes(dir / "s.bin", std::vector<uint8_t>(4096, 0xEE));
  ASSERT_EQ(disk::WriteSectorImage(dir / "s.bin", Pattern(1)), SectorImageResult::Ok);
  EXPECT_EQ(ReadBytes(dir / "s.bin").size(), 512u);
}

TEST(SectorImage, RefusesEveryOtherSizeAndLeavesTheBuffer) {
  TempFolder dir;
  // Covers an empty file, one byte either side of 512, and two whole sectors.
  for (std::size_t size : {0u, 1u, 511u, 513u, 1024u}) {
    WriteBytes(dir / "f.bin", std::vector<uint8_t>(size, 0x11));
    // Filled beforehand with bytes unlike the file's 0x11, so even a partial copy before the
    // refusal would show.
    auto buffer = Pattern(9);
    EXPECT_EQ(disk::ReadSectorImage(dir / "f.bin", buffer), SectorImageResult::WrongSize) << size;
    EXPECT_EQ(buffer, Pattern(9)) << size;
  }
  auto buffer = Pattern(9);
  // A missing file is reported as WrongSize on reading, not as AccessError.
  EXPECT_EQ(disk::ReadSectorImage(dir / "missing.bin", buffer), SectorImageResult::WrongSize);
  EXPECT_EQ(buffer, Pattern(9));
}

TEST(SectorImage, ExistsOnlyWhatCanBeOpenedForReadingAndWriting) {
  TempFolder dir;
  EXPECT_FALSE(disk::SectorImageExists(dir / "none"));
  WriteBytes(dir / "f.bin", std::vector<uint8_t>(512));
  EXPECT_TRUE(disk::SectorImageExists(dir / "f.bin"));
  if (::geteuid() != 0) {  // root opens every file for writing
    ::chmod((dir / "f.bin").c_str(), 0444);
    // The file is still readable here, so read access alone must not be enough.
    EXPECT_FALSE(disk::SectorImageExists(dir / "f.bin"));
  }
  // The parent folders do not exist, so the file cannot be created.
  EXPECT_EQ(disk::WriteSectorImage(dir / "no" / "such" / "dir", Pattern(0)), SectorImageResult::AccessError);
}

}  // namespace

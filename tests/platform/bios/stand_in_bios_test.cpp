// Transfers through the BIOS stand-in on real image files: addressing, failure statuses and
// the promise that a failed transfer changes nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include <gtest/gtest.h>

#include "platform/bios/memory_drive.h"
#include "platform/bios/stand_in_bios.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

using bios::DriveKind;
using bios::StandInBios;
using disk::BiosStatus;
using disk::ChsAddress;
using testing_support::ReadBytes;
using testing_support::Shell;
using testing_support::TempFolder;
using testing_support::WriteBytes;

using Sector = std::array<uint8_t, disk::kSectorSize>;

// Every sector starts with its own number, so a read shows which sector it reached.
std::vector<uint8_t> NumberedImage(std::size_t sectors, std::size_t extraBytes = 0) {
  // A partial sector from extraBytes gets no number and holds only E5h.
  std::vector<uint8_t> bytes(sectors * disk::kSectorSize + extraBytes, 0xE5);
  for (std::size_t s = 0; s < sectors; ++s) {
    // Low byte first: sector 2879 = B3Fh starts with 3Fh, 0Bh. Two bytes keep the numbers distinct
    // up to 65535, well above the 20480 sectors of the largest image here.
    bytes[s * 512] = static_cast<uint8_t>(s);
    bytes[s * 512 + 1] = static_cast<uint8_t>(s >> 8);
  }
  return bytes;
}

unsigned SectorNumberIn(const Sector& sector) { return sector[0] | sector[1] << 8; }

// Serves both as data to write and as a preset that shows whether a failed read touched the
// buffer.
Sector Filled(uint8_t value) {
  Sector sector;
  sector.fill(value);
  return sector;
}

class StandInBiosTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture object for each test, so the tests never share image files.
  TempFolder dir;
};

TEST_F(StandInBiosTest, AddressesSectorsInCylinderHeadSectorOrder) {
  WriteBytes(dir / "f.img", NumberedImage(2880));  // 1.44 MB: 80/2/18
  auto machine = StandInBios::FromLists((dir / "f.img").string(), "");
  // The sector number is (cylinder x 2 + head) x 18 + sector - 1. For 79/1/18 that is 159 x 18 +
  // 17 = 2879, the last one.
  const struct {
    ChsAddress Chs;
    unsigned Expected;
  } cases[] = {
      {{0, 0, 1}, 0}, {{0, 0, 18}, 17}, {{0, 1, 1}, 18}, {{1, 0, 1}, 36}, {{79, 1, 18}, 2879},
  };
  for (const auto& c : cases) {
    Sector buffer{};
    ASSERT_EQ(machine->ReadSector(0x00, c.Chs, buffer), BiosStatus::Success);
    EXPECT_EQ(SectorNumberIn(buffer), c.Expected) << c.Chs.Cylinder << "/" << int(c.Chs.Head) << "/" << int(c.Chs.Sector);
  }
  const auto parameters = machine->GetDriveParameters(0x00);
  EXPECT_EQ(parameters.DriveCount, 1);
  EXPECT_EQ(parameters.Geometry, (disk::DiskGeometry{79, 1, 18}));
  // The count covers only the kind asked for: the diskette does not show up among the hard disks.
  EXPECT_EQ(machine->GetDriveParameters(0x80).DriveCount, 0);
}

TEST_F(StandInBiosTest, ReadsOutsideTheDriveFailWith04hAndLeaveTheBuffer) {
  // 100 sectors and a partial one, under a given geometry larger than the image.
  WriteBytes(dir / "d.img", NumberedImage(100, 300));
  // The geometry allows 10 x 4 x 10 = 400 sectors but the image holds 100, so the limits of the
  // geometry and of the image are tested apart.
  auto machine = StandInBios::FromLists("", (dir / "d.img").string() + ",chs=10/4/10");
  const ChsAddress outside[] = {
      {10, 0, 1},  // cylinder past the highest
      {0, 4, 1},   // head past the highest
      {0, 0, 0},   // sector 0 does not exist
      {0, 0, 11},  // sector past the track
      {2, 2, 1},   // sector 100: the partial sector is not addressable
      {9, 3, 10},  // inside the geometry, past the image
  };
  for (const auto& chs : outside) {
    Sector buffer = Filled(0x5A);
    EXPECT_EQ(machine->ReadSector(0x80, chs, buffer), BiosStatus::SectorNotFound)
        << chs.Cylinder << "/" << int(chs.Head) << "/" << int(chs.Sector);
    EXPECT_EQ(buffer, Filled(0x5A));
    // A write past the end of a regular file would normally extend it, so the address must be
    // refused before any byte is written.
    EXPECT_EQ(machine->WriteSector(0x80, chs, Filled(1)), BiosStatus::SectorNotFound);
  }
  EXPECT_EQ(ReadBytes(dir / "d.img"), NumberedImage(100, 300));  // no write extended the image
  Sector last{};
  // (2 x 4 + 1) x 10 + 9 = 99, the last whole sector, directly before the partial one refused
  // above.
  EXPECT_EQ(machine->ReadSector(0x80, {2, 1, 10}, last), BiosStatus::Success);
  EXPECT_EQ(SectorNumberIn(last), 99u);
}

TEST_F(StandInBiosTest, WritesChangeExactlyTheirSector) {
  WriteBytes(dir / "f.img", NumberedImage(2880));
  auto machine = StandInBios::FromLists((dir / "f.img").string(), "");
  ASSERT_EQ(machine->WriteSector(0x00, {1, 1, 2}, Filled(0xAB)), BiosStatus::Success);
  auto expected = NumberedImage(2880);
  // Cylinder 1, head 1, sector 2 is sector 36 + 18 + 1 = 55, at byte 28160. Comparing the whole
  // file also catches stray changes elsewhere.
  std::fill_n(expected.begin() + (1 * 2 * 18 + 18 + 1) * 512, 512, 0xAB);
  EXPECT_EQ(ReadBytes(dir / "f.img"), expected);
}

TEST_F(StandInBiosTest, WriteProtectedDrivesFailWith03hAndChangeNothing) {
  WriteBytes(dir / "f.img", NumberedImage(2880));
  auto machine = StandInBios::FromLists((dir / "f.img").string() + ",ro", "");
  Sector buffer{};
  // Protection concerns writes only; reads still succeed.
  EXPECT_EQ(machine->ReadSector(0x00, {0, 0, 1}, buffer), BiosStatus::Success);
  EXPECT_EQ(machine->WriteSector(0x00, {0, 0, 1}, Filled(0)), BiosStatus::WriteProtected);
  EXPECT_EQ(ReadBytes(dir / "f.img"), NumberedImage(2880));

  // Root may write despite the file mode, so this part would fail for root.
  if (::geteuid() != 0) {  // a file that can only be read opens write-protected
    ::chmod((dir / "f.img").c_str(), 0444);
    // A second machine opens the file anew, this time without the ro option.
    auto readOnly = StandInBios::FromLists((dir / "f.img").string(), "");
    EXPECT_EQ(readOnly->WriteSector(0x00, {0, 0, 1}, Filled(0)), BiosStatus::WriteProtected);
  }
}

TEST_F(StandInBiosTest, UnusableDrivesFailEveryTransferAndSayWhy) {
  WriteBytes(dir / "empty.img", {});
  WriteBytes(dir / "tiny.img", NumberedImage(10));  // fewer sectors than a track of 63
  auto machine = StandInBios::FromLists(
      "", (dir / "missing.img").string() + ":" + (dir / "empty.img").string() + ":" + (dir / "tiny.img").string() +
              ":" + (dir / "x.img").string() + ",chs=1/2");
  // One text per unusable drive, in the order of the list.
  const auto problems = machine->OpenAll();
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("missing.img: No such file or directory"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("empty"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("smaller than one track"), std::string::npos) << problems[2];
  EXPECT_NE(problems[3].find("no geometry"), std::string::npos) << problems[3];

  // 80h to 83h are the listed drives; 84h is one past them and fails with the same status.
  for (uint8_t drive = 0x80; drive <= 0x84; ++drive) {
    Sector buffer = Filled(0x77);
    EXPECT_EQ(machine->ReadSector(drive, {0, 0, 1}, buffer), BiosStatus::NotReady) << int(drive);
    EXPECT_EQ(buffer, Filled(0x77));
    EXPECT_EQ(machine->WriteSector(drive, {0, 0, 1}, buffer), BiosStatus::NotReady);
  }
  // Unusable drives still count, so a broken image does not shift the numbers of those after it.
  EXPECT_EQ(machine->GetDriveParameters(0x80).DriveCount, 4);
  EXPECT_EQ(machine->GetDriveParameters(0x80).Geometry, disk::DiskGeometry{});
  // The message counts from 0, so 84h is hard disk 4.
  EXPECT_NE(machine->ProblemOf(0x84).find("no hard disk 4"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "tiny.img"), NumberedImage(10));
}

TEST_F(StandInBiosTest, TheToolsRoutineTakesOneSectorAndReturnsTheStatus) {
  StandInBios machine;
  auto memory = std::make_unique<bios::MemoryDrive>(2880);
  // Taken before the move, because memory is null afterwards. The pointer serves to prepare
  // sectors behind the machine's back.
  auto* drive = memory.get();
  machine.AddBackend(DriveKind::Floppy, std::move(memory));
  // (0 x 2 + 1) x 18 + 2 - 1 = 19 in the 80/2/18 layout.
  drive->SectorData(19)[0] = 0x42;  // 0/1/2
  Sector buffer{};
  // The order is command, drive, head, cylinder, sector, count, buffer: head comes before
  // cylinder, unlike in ChsAddress.
  EXPECT_EQ(disk::BiosDisk(machine, disk::kBiosRead, 0x00, 1, 0, 2, 1, buffer.data()), 0);
  EXPECT_EQ(buffer[0], 0x42);
  // Only a count of 1 is accepted; 2 gives 01h, as does the command 05h below.
  EXPECT_EQ(disk::BiosDisk(machine, disk::kBiosRead, 0x00, 1, 0, 2, 2, buffer.data()), 0x01);
  EXPECT_EQ(disk::BiosDisk(machine, 0x05, 0x00, 1, 0, 2, 1, buffer.data()), 0x01);
  // Makes the same sector fail from here on, so the read that succeeded above now returns 04h.
  drive->FailReadsOf(19);
  buffer.fill(9);
  EXPECT_EQ(disk::BiosDisk(machine, disk::kBiosRead, 0x00, 1, 0, 2, 1, buffer.data()), 0x04);
  EXPECT_EQ(buffer, Filled(9));
  EXPECT_EQ(disk::BiosDisk(machine, disk::kBiosWrite, 0x01, 0, 0, 1, 1, buffer.data()), 0x80);  // no drive B:
}

// A loop device stands for a real disk: reads bypass the cache, writes reach the medium.
TEST_F(StandInBiosTest, BlockDevicesReadAndWriteTheMedium) {
  WriteBytes(dir / "hd.img", NumberedImage(20480));
  // losetup prints the name of the device it picked; the name goes into a file, as std::system
  // returns only a status.
  const std::string attach = "losetup -f --show " + (dir / "hd.img").string() + " > " + (dir / "loop").string();
  // losetup is tried only as root, since || stops at the first true condition.
  if (::geteuid() != 0 || std::system((attach + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "needs root and a free loop device";
  }
  auto device = ReadBytes(dir / "loop");
  std::string path(device.begin(), device.end());
  while (!path.empty() && path.back() == '\n') path.pop_back();
  // The destructor detaches the device even when a failed ASSERT leaves the test early.
  struct Detach {
    std::string Device;
    ~Detach() { std::system(("losetup -d " + Device).c_str()); }
  } detach{path};
  {
    // The machine ends with this inner block, before the image is read back and the device
    // detached.
    auto machine = StandInBios::FromLists("", path);
    EXPECT_TRUE(machine->OpenAll().empty());
    EXPECT_EQ(machine->GetDriveParameters(0x80).Geometry.SectorsPerTrack, 63);
    Sector buffer{};
    ASSERT_EQ(machine->ReadSector(0x80, {0, 1, 1}, buffer), BiosStatus::Success);
    // Head 1 starts after one track of 63 sectors, so 0/1/1 is sector 63.
    EXPECT_EQ(SectorNumberIn(buffer), 63u);
    ASSERT_EQ(machine->WriteSector(0x80, {0, 1, 1}, Filled(0xCD)), BiosStatus::Success);
    ASSERT_EQ(machine->ReadSector(0x80, {0, 1, 1}, buffer), BiosStatus::Success);
    EXPECT_EQ(buffer, Filled(0xCD));
  }
  // Reads the file behind the loop device, not the device, to show that the write got through.
  EXPECT_EQ(testing_support::ReadRange(dir / "hd.img", 63 * 512, 512), std::vector<uint8_t>(512, 0xCD));
}

}  // namespace

namespace {

// The editor's --floppy and --disk options replace both variables, even where only one is given.
TEST(StandInBiosItems, OptionsStandForBothVariables) {
  TempFolder dir;
  WriteBytes(dir / "a.img", NumberedImage(2880));
  WriteBytes(dir / "c.img", NumberedImage(20480));
  // The order of the items sets the numbers: c.img is 80h and a.img 81h. Only the first is
  // protected, so the two writes below tell them apart.
  auto machine = StandInBios::FromItems({}, {(dir / "c.img").string() + ",ro", (dir / "a.img").string()});
  EXPECT_EQ(machine->Count(DriveKind::Floppy), 0);
  EXPECT_EQ(machine->Count(DriveKind::HardDisk), 2);
  EXPECT_TRUE(machine->OpenAll().empty());
  EXPECT_EQ(machine->WriteSector(0x80, {0, 0, 1}, Filled(0)), BiosStatus::WriteProtected);
  EXPECT_EQ(machine->WriteSector(0x81, {0, 0, 1}, Filled(0)), BiosStatus::Success);
}

}  // namespace

// The geometry a drive reports, on images made by the real partitioning and formatting tools.
#include <array>

#include <gtest/gtest.h>

#include "platform/bios/geometry.h"
#include "platform/bios/stand_in_bios.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace disk {
void PrintTo(const DiskGeometry& g, std::ostream* out) {
  *out << g.MaxCylinder << "/" << int(g.MaxHead) << "/" << int(g.SectorsPerTrack);
}
}  // namespace disk

namespace {

using disk::DiskGeometry;
using testing_support::Shell;
using testing_support::TempFolder;

DiskGeometry GeometryOf(bios::DriveKind kind, const std::string& item) {
  // The item is the first drive of its kind in a new machine, hence number 00h or 80h. It goes
  // through the parser, so callers can append options to the path.
  bios::StandInBios machine;
  machine.AddItem(kind, bios::ParseDriveItem(item));
  return machine.GetDriveParameters(kind == bios::DriveKind::Floppy ? 0x00 : 0x80).Geometry;
}

TEST(Geometry, StandardFloppySizes) {
  TempFolder dir;
  const struct {
    int KiB;
    DiskGeometry Expected;
  } cases[] = {
      {160, {39, 0, 8}},  {180, {39, 0, 9}},  {320, {39, 1, 8}},   {360, {39, 1, 9}},   {720, {79, 1, 9}},
      {1200, {79, 1, 15}}, {1440, {79, 1, 18}}, {1680, {79, 1, 21}}, {2880, {79, 1, 36}},
  };
  for (const auto& c : cases) {
    const auto image = dir / (std::to_string(c.KiB) + ".img");
    // truncate leaves only zeros, so the size alone must decide: 1440 KiB are 2880 sectors = 80 x
    // 2 x 18.
    Shell("truncate -s " + std::to_string(c.KiB) + "K " + image.string());
    EXPECT_EQ(GeometryOf(bios::DriveKind::Floppy, image.string()), c.Expected) << c.KiB << "K";
  }
}

TEST(Geometry, OddFloppyTakesItsParameterBlock) {
  TempFolder dir;
  const auto image = dir / "odd.img";
  // 82 tracks of 2 x 10 sectors: no standard size, but mkfs.fat records the layout.
  Shell("truncate -s 820K " + image.string() + " && mkfs.fat -F 12 -g 2/10 " + image.string());
  // 1640 sectors / (2 x 10) = 82 cylinders, so the highest is 81.
  EXPECT_EQ(GeometryOf(bios::DriveKind::Floppy, image.string()), (DiskGeometry{81, 1, 10}));
}

TEST(Geometry, GivenGeometryWinsOverEverything) {
  TempFolder dir;
  const auto image = dir / "f.img";
  Shell("truncate -s 1440K " + image.string());
  // The size alone would give 79/1/18, as in the table of standard sizes.
  EXPECT_EQ(GeometryOf(bios::DriveKind::Floppy, image.string() + ",chs=40/2/9"), (DiskGeometry{39, 1, 9}));
}

TEST(Geometry, HardDiskFollowsItsPartitionTable) {
  TempFolder dir;
  const auto sfdisk = dir / "sfdisk.img";
  // The division leaves 8 whole cylinders and a rest that is not counted, so the highest is 7.
  Shell("truncate -s 64M " + sfdisk.string() +
        " && printf 'label: dos\\nstart=2048, size=40960, type=6\\nstart=43008, type=83\\n' | sfdisk " + sfdisk.string());
  // 64 MiB = 131072 sectors; 255 x 63 = 16065 a cylinder.
  EXPECT_EQ(GeometryOf(bios::DriveKind::HardDisk, sfdisk.string()), (DiskGeometry{7, 254, 63}));

  const auto fdisk = dir / "fdisk.img";
  // fdisk is told 16 heads and 63 sectors and writes the table in those terms; sfdisk above got no
  // such options.
  Shell("truncate -s 32M " + fdisk.string() + " && printf 'o\\nn\\np\\n1\\n\\n+8M\\nn\\np\\n2\\n\\n\\nw\\n' | fdisk -c=dos -H 16 -S 63 " +
        fdisk.string());
  // 65536 sectors / (16 x 63) = 65 cylinders.
  EXPECT_EQ(GeometryOf(bios::DriveKind::HardDisk, fdisk.string()), (DiskGeometry{64, 15, 63}));
}

TEST(Geometry, UnpartitionedDisksUseLbaAssist) {
  TempFolder dir;
  // The heads are the first of 16, 32, 64, 128 and 255 that keep the cylinders within 1024. 505M
  // has 1034240 sectors: 1026 cylinders with 16 heads are too many, 513 with 32 fit.
  const struct {
    const char* Size;
    DiskGeometry Expected;
  } cases[] = {
      {"10M", {19, 15, 63}},      // 20480 / 1008 = 20 cylinders
      {"504M", {1023, 15, 63}},   // exactly 1024 cylinders of 16 heads
      {"505M", {512, 31, 63}},    // one MiB more: 32 heads
      {"1008M", {1023, 31, 63}},
      {"2016M", {1023, 63, 63}},
      {"4032M", {1023, 127, 63}},
      {"4033M", {513, 254, 63}},   // 8259584 / 16065
      {"100G", {1023, 254, 63}},  // cylinders capped at 1024
  };
  for (const auto& c : cases) {
    const auto image = dir / "d.img";
    Shell("rm -f " + image.string() + " && truncate -s " + c.Size + " " + image.string());
    EXPECT_EQ(GeometryOf(bios::DriveKind::HardDisk, image.string()), c.Expected) << c.Size;
  }
}

}  // namespace

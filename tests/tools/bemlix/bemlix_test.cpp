// bemlix as users run it: the built program on disk images made by sfdisk and mkfs.fat, its
// standard output compared exactly, the images' bytes compared afterwards.
#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

using testing_support::BuiltProgram;
using testing_support::ReadBytes;
using testing_support::ReadRange;
using testing_support::ProgramOptions;
using testing_support::RunProgram;
using testing_support::Shell;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// The tests compare the whole standard output, so each blank line counts here.
constexpr std::string_view kConfirmation =
    "\n\nSind Sie sicher, daß auf das Laufwerk geschrieben werden soll?\n"
    "Dies kann im Fehlerfall zu irreversiblem Datenverlust führen.\n"
    "\n\n[drücken Sie 'j' um fortzufahren, eine andere Taste um abzubrechen]\n\n";

// Partition 1: FAT16 (06h), active, at sector 2048 = 0/32/33 under 255 heads and 63 sectors.
// Partition 2: Linux (83h) at 43008. Partition 3: extended (05h) at 100000. Entry 4 empty.
constexpr uint64_t kPartitionStarts[] = {2048, 43008, 100000};

// Gives each test a fresh hard disk and floppy image in a temporary folder and runs the built
// program against them. The program learns of the images through two environment variables.
class BemlixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disk_ = dir / "hd.img";
    floppy_ = dir / "fd.img";
    // 64 MB are 131072 sectors, which at 255 * 63 = 16065 sectors a cylinder make 8 whole
    // cylinders.
    Shell("truncate -s 64M " + disk_.string() +
          " && printf 'label: dos\\nstart=2048, size=40960, type=6, bootable\\nstart=43008, size=40960, type=83\\n"
          "start=100000, size=20000, type=5\\n' | sfdisk " + disk_.string());
    // Give every sector a distinct first byte pair, so a copy of the wrong sector shows.
    for (uint64_t sector : {uint64_t{0}, kPartitionStarts[0], kPartitionStarts[1], kPartitionStarts[2]}) {
      // With bs=1, seek counts bytes: for sector 2048 the mark goes to 2048 * 512 + 64 = 1048640.
      // Byte 64 lies before the partition table at 446, so the mark in sector 0 leaves the table
      // intact. Without notrunc, dd would cut the image off behind the mark.
      Shell("printf 'SECTOR%08d' " + std::to_string(sector) + " | dd of=" + disk_.string() +
            " bs=1 conv=notrunc seek=" + std::to_string(sector * 512 + 64));
    }
    // The size is in blocks of 1024 bytes, so this is a 1.44 MB floppy.
    Shell("mkfs.fat -C -F 12 " + floppy_.string() + " 1440");
  }

  // The option texts are appended directly to the image path and bring their own comma, as in
  // ",ro".
  ProgramOptions Drives(std::string floppyOptions = "", std::string diskOptions = "", std::string input = "") const {
    ProgramOptions options;
    options.Environment = {{"BIOS_DISKS", disk_.string() + diskOptions},
                           {"BIOS_FLOPPIES", floppy_.string() + floppyOptions}};
    options.Stdin = std::move(input);
    // Relative names such as "out.bin" therefore land in the temporary folder, where the tests
    // look for them.
    options.WorkingDirectory = dir.Path();
    return options;
  }

  testing_support::ProgramRun Bemlix(const std::vector<std::string>& args, ProgramOptions options) const {
    options.Args = {BuiltProgram("bemlix").string()};
    options.Args.insert(options.Args.end(), args.begin(), args.end());
    return RunProgram(options);
  }

  // Sets the bytes of partition entry 1 to 4 in the image's master boot record.
  void PatchEntry(int entry, std::size_t offset, std::vector<uint8_t> bytes) const {
    // The table starts at byte 446 with 16 bytes an entry: entry 3 with offset 4 is byte 446 + 32
    // + 4 = 482.
    testing_support::PatchBytes(disk_, 446 + 16 * (entry - 1) + offset, bytes);
  }

  TempFolder dir;
  std::filesystem::path disk_, floppy_;
};

TEST_F(BemlixTest, ReadModesCopyTheSectorThatDdTakesFromTheImage) {
  // The expected C/H/S follow from the sector numbers: 43008 = 2 * 16065 + 172 * 63 + 42, and as
  // sectors count from 1 this is 2, 172, 43. Types are printed in decimal, so 83h appears as 131.
  // -bss gives partition 1 because sfdisk marked it bootable, and -mbrfoo shows that text after a
  // known switch is ignored.
  const struct {
    std::string Switch;
    bool Floppy;
    uint64_t Sector;
    std::string Output;
  } cases[] = {
      {"-mbr", false, 0, "\nPlatte #0, MasterBootsector     OK\n"},
      {"-fdx", true, 0, "\nDiskettenlaufwerk #0, Bootsector     OK\n"},
      {"-bs1", false, 2048, "\nPlatte #0, Partition #1   [ Beginn (C/H/S): 0, 32, 33   Typ: 6 ]     OK\n"},
      {"-bss", false, 2048, "\nPlatte #0, Partition #1   [ Beginn (C/H/S): 0, 32, 33   Typ: 6 ]     OK\n"},
      {"-bs2", false, 43008, "\nPlatte #0, Partition #2   [ Beginn (C/H/S): 2, 172, 43   Typ: 131 ]     OK\n"},
      {"-mbrfoo", false, 0, "\nPlatte #0, MasterBootsector     OK\n"},
  };
  for (const auto& c : cases) {
    // "0x" is drive 0: what follows a non-digit second character is ignored.
    const auto result = Bemlix({"out.bin", c.Switch == "-mbrfoo" ? "0x" : "0", c.Switch}, Drives());
    EXPECT_EQ(result.ExitCode, 0) << c.Switch;
    EXPECT_EQ(result.Stdout, c.Output) << c.Switch;
    const auto expected = ReadRange(c.Floppy ? floppy_ : disk_, c.Sector * 512, 512);
    EXPECT_EQ(ReadBytes(dir / "out.bin"), expected) << c.Switch;
    // Otherwise a case that wrote nothing could pass on the file of the case before.
    std::filesystem::remove(dir / "out.bin");
  }
}

TEST_F(BemlixTest, ActivePartitionIsTheLowestEntryMarkedExactly80h) {
  // Entry 1 is marked, but not with 80h, and entries 2 and 3 both are: the choice has to skip the
  // first and stop at the second.
  PatchEntry(1, 0, {0x81});
  PatchEntry(2, 0, {0x80});
  PatchEntry(3, 0, {0x80});
  const auto result = Bemlix({"out.bin", "0", "-bss"}, Drives());
  EXPECT_EQ(result.Stdout, "\nPlatte #0, Partition #2   [ Beginn (C/H/S): 2, 172, 43   Typ: 131 ]     OK\n");
  EXPECT_EQ(ReadBytes(dir / "out.bin"), ReadRange(disk_, 43008 * 512, 512));
}

TEST_F(BemlixTest, WriteModeChangesExactlyTheChosenSector) {
  std::vector<uint8_t> pattern(512);
  // As 13 is odd, 256 bytes in a row are all different, so data shifted by a few bytes would show.
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 13 + 1);
  pattern.resize(700, 0xFF);  // a longer file: only its first 512 bytes count
  WriteBytes(dir / "in.bin", pattern);
  // Back to one sector, since the pattern now serves as the expected contents.
  pattern.resize(512);

  // The order matters: -bs2 needs the partition table, which the -mbr case then overwrites with
  // the pattern.
  const struct {
    std::string Switch;
    bool Floppy;
    uint64_t Sector;
    std::string Header;
  } cases[] = {
      {"-bs2", false, 43008, "\nPlatte #0, Partition #2   [ Beginn (C/H/S): 2, 172, 43   Typ: 131 ]     OK\n"},
      {"-mbr", false, 0, "\nPlatte #0, MasterBootsector     OK\n"},
      {"-fdx", true, 0, "\nDiskettenlaufwerk #0, Bootsector     OK\n"},
  };
  for (const auto& c : cases) {
    const auto& image = c.Floppy ? floppy_ : disk_;
    // Read anew for each case, so the changes of earlier cases are part of what is expected.
    // Comparing the entire image also shows a stray write elsewhere.
    auto expected = ReadBytes(image);
    std::copy(pattern.begin(), pattern.end(), expected.begin() + static_cast<long>(c.Sector * 512));
    const auto result = Bemlix({"in.bin", "0", c.Switch, "-write"}, Drives("", "", "j"));
    EXPECT_EQ(result.ExitCode, 0) << c.Switch;
    EXPECT_EQ(result.Stdout, std::string(kConfirmation) + c.Header) << c.Switch;
    EXPECT_EQ(ReadBytes(image), expected) << c.Switch;
  }
}

TEST_F(BemlixTest, AnyAnswerButLowerCaseJLeavesEverythingUntouched) {
  const auto before = ReadBytes(disk_);
  // The empty answer is an input that ends at once, without a key.
  for (const std::string answer : {"J", "n", "", "\n"}) {
    for (const std::string drive : {"0", "5"}) {  // drive 5 does not exist: still only the question
      // Neither the missing file nor the missing drive is reported, so the question comes before
      // both are looked at.
      const auto result = Bemlix({"missing.bin", drive, "-mbr", "-w"}, Drives("", "", answer));
      EXPECT_EQ(result.ExitCode, 0) << "answer '" << answer << "'";
      EXPECT_EQ(result.Stdout, kConfirmation);
      EXPECT_EQ(result.Stderr, "");
    }
  }
  EXPECT_EQ(ReadBytes(disk_), before);
  // Without a write switch (-x is none) nothing is asked and nothing written.
  WriteBytes(dir / "in.bin", std::vector<uint8_t>(512, 0));
  // The file starts as 512 zero bytes, so the comparison with sector 0 below proves that it was
  // rewritten.
  const auto result = Bemlix({"in.bin", "0", "-mbr", "-x"}, Drives("", "", "j"));
  EXPECT_EQ(result.Stdout, "\nPlatte #0, MasterBootsector     OK\n");
  EXPECT_EQ(ReadBytes(disk_), before);
  EXPECT_EQ(ReadBytes(dir / "in.bin"), ReadRange(disk_, 0, 512));  // read mode replaced the file
}

TEST_F(BemlixTest, EveryFailureHasItsTextAndExitCode255) {
  std::string usage;
  {
    const auto result = Bemlix({}, Drives());
    // Kept as the expected output of the cases with wrong arguments below; only its beginning, one
    // line and its end are spelled out here.
    usage = result.Stdout;
    EXPECT_TRUE(usage.starts_with("bemlix  Version 1.01\n\nSyntax: bemlix <Datei> <Platte> [Parameter] [-w]\n"));
    EXPECT_NE(usage.find("          (0: erstes Gerät; 1: zweite Gerät, ...)\n"), std::string::npos);
    EXPECT_TRUE(usage.ends_with("               -fdx  liest Bootsector einer Diskette\n               -w    Schreibmodus\n"));
  }
  // One byte less than a sector, the longest file that must be refused.
  WriteBytes(dir / "short.bin", std::vector<uint8_t>(511, 0));
  // The line without its OK: in the cases that use it, the partition is found and the failure
  // comes afterwards.
  const std::string header1 = "\nPlatte #0, Partition #1   [ Beginn (C/H/S): 0, 32, 33   Typ: 6 ]";

  // The members after Expected are filled in order, so a case with floppy options has to give an
  // empty DiskOptions first.
  struct Case {
    std::vector<std::string> Args;
    std::string Expected;
    std::string Input = "";
    std::string DiskOptions = "";
    std::string FloppyOptions = "";
  };
  // Drive texts differ in their failure: "x" and an empty one bring the usage, while "x5" and "10"
  // count as invalid numbers. /dev/full can be opened but refuses data, which reaches the write
  // error rather than the create error. The ",ro" cases do the same for the drives.
  const Case cases[] = {
      {{"out.bin", "0"}, usage},
      {{"out.bin", "0", "-mbr", "-w", "extra"}, usage},
      {{"out.bin", "x", "-mbr"}, usage},
      {{"out.bin", "", "-mbr"}, usage},
      {{"out.bin", "9", "-mbr"}, "\nFehler: Laufwerksnummer ungültig!\n"},
      {{"out.bin", "10", "-mbr"}, "\nFehler: Laufwerksnummer ungültig!\n"},
      {{"out.bin", "x5", "-mbr"}, "\nFehler: Laufwerksnummer ungültig!\n"},
      {{"out.bin", "0", "-MBR"}, "\nFehler: Unbekannter Parameter!\n"},
      {{"out.bin", "0", "-mb"}, "\nFehler: Unbekannter Parameter!\n"},
      {{"out.bin", "1", "-mbr"}, "\nFehler beim Lesen von Laufwerk #1!\n"},
      {{"out.bin", "1", "-fdx"}, "\nFehler beim Lesen von Laufwerk #1!\n"},
      {{"no/dir/out.bin", "0", "-mbr"}, "\nPlatte #0, MasterBootsector\nFehler beim Anlegen der Ausgabedatei: no/dir/out.bin !\n"},
      {{"/dev/full", "0", "-mbr"}, "\nPlatte #0, MasterBootsector\nFehler beim Schreiben der Ausgabedatei: /dev/full !\n"},
      {{"no/dir/out.bin", "0", "-bs1"}, header1 + "\n    Fehler beim Anlegen der Ausgabedatei: no/dir/out.bin !\n"},
      {{"missing.bin", "0", "-fdx", "-w"},
       std::string(kConfirmation) + "\nDiskettenlaufwerk #0, Bootsector\nFehler beim Lesen der Datei: missing.bin !\n", "j"},
      {{"missing.bin", "0", "-bs1", "-w"},
       std::string(kConfirmation) + header1 + "\nFehler beim Lesen der Datei: missing.bin !\n", "j"},
      {{"short.bin", "0", "-mbr", "-w"},
       std::string(kConfirmation) +
           "\nPlatte #0, MasterBootsector\nFehler: Datei kürzer als 512 Bytes, kein Sektorabbild: short.bin !\n",
       "j"},
      {{"out.bin", "0", "-fdx", "-w"},
       std::string(kConfirmation) + "\nDiskettenlaufwerk #0, Bootsector\nFehler beim Schreiben auf Diskette #0!\n", "j", "", ",ro"},
      {{"out.bin", "0", "-mbr", "-w"},
       std::string(kConfirmation) + "\nPlatte #0, MasterBootsector\nFehler beim Schreiben auf Festplatte #0!\n", "j", ",ro"},
      {{"out.bin", "0", "-bs1", "-w"},
       std::string(kConfirmation) + header1 + "\nFehler beim Schreiben auf Festplatte #0!\n", "j", ",ro"},
      {{"out.bin", "0", "-bs3"}, "\nFehler: erweiterte Partition!\n"},
      {{"out.bin", "0", "-bs4"}, "\nFehler: Partition ungültig!\n"},
  };
  // The failing reads that come earlier in the table name the same file. They must leave it alone,
  // or the write cases would report a file that is too short.
  WriteBytes(dir / "out.bin", std::vector<uint8_t>(512, 0x33));  // the source of the write cases
  const auto diskBefore = ReadBytes(disk_);
  const auto floppyBefore = ReadBytes(floppy_);
  for (const auto& c : cases) {
    const auto result = Bemlix(c.Args, Drives(c.FloppyOptions, c.DiskOptions, c.Input));
    std::string args;
    for (const auto& a : c.Args) args += "'" + a + "' ";
    EXPECT_EQ(result.ExitCode, 255) << args;
    EXPECT_EQ(result.Stdout, c.Expected) << args;
  }
  // Compared once after all cases: no failure, not even one after a confirmed write, may have
  // changed an image.
  EXPECT_EQ(ReadBytes(disk_), diskBefore);
  EXPECT_EQ(ReadBytes(floppy_), floppyBefore);
}

TEST_F(BemlixTest, PartitionEntriesThatCannotBeCopied) {
  // Offset 4 of an entry is its type; 0Fh is the extended partition addressed by LBA, which has a
  // message of its own.
  PatchEntry(3, 4, {0x0F});
  // The bytes are status, head, sector, cylinder and type. C1h holds sector 1 in its low six bits
  // and the two high cylinder bits on top: 300h + 05h = 305h = 773.
  PatchEntry(4, 0, {0x00, 0x00, 0xC1, 0x05, 0x0C});  // FAT32 LBA at 773/0/1: past the 8 cylinders
  // This also replaces the 80h that sfdisk gave entry 1, so -bss finds no active entry.
  for (int entry = 1; entry <= 2; ++entry) PatchEntry(entry, 0, {0x81});
  const struct {
    std::string Switch;
    std::string Expected;
  } cases[] = {
      {"-bs3", "\nFehler: erweiterte Partition mit BIOS-Extensions!\n"},
      {"-bss", "\nFehler: Keine aktive Partition gefunden!\n"},
      {"-bs4", "\nPlatte #0, Partition #4   [ Beginn (C/H/S): 773, 0, 1   Typ: 12 ]\nFehler beim Lesen von Festplatte #0!\n"},
  };
  for (const auto& c : cases) {
    const auto result = Bemlix({"out.bin", "0", c.Switch}, Drives());
    EXPECT_EQ(result.ExitCode, 255) << c.Switch;
    EXPECT_EQ(result.Stdout, c.Expected) << c.Switch;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bin")) << "a failed read leaves no file";
  }
}

TEST_F(BemlixTest, ADriveThatCannotBeOpenedIsExplainedOnStandardError) {
  ProgramOptions options = Drives();
  // The colon separates two drives. Drive 0 names a file that does not exist, drive 1 a geometry
  // that cannot be parsed; bad.img does not exist either, yet the geometry is what gets reported.
  options.Environment["BIOS_DISKS"] = (dir / "gone.img").string() + ":" + (dir / "bad.img").string() + ",chs=x";
  auto result = Bemlix({"out.bin", "0", "-mbr"}, options);
  // Standard output keeps the general message; the reason goes to standard error alone.
  EXPECT_EQ(result.Stdout, "\nFehler beim Lesen von Laufwerk #0!\n");
  EXPECT_NE(result.Stderr.find("gone.img: No such file or directory"), std::string::npos) << result.Stderr;
  result = Bemlix({"out.bin", "1", "-mbr"}, options);
  EXPECT_NE(result.Stderr.find("is no geometry"), std::string::npos) << result.Stderr;
}

}  // namespace

// The four boot programs of TARNOF.DAT booted for real: diskettes made by mkfs.fat, the system
// file put on by mcopy, the block written by the built tarnof, then a PC started from it in
// QEMU. The programs the blocks hand over to report what they were given on the debug console.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tarnof/qemu_machine.h"
#include "tests/tools/tarnof/floppy_image.h"
#include "tests/support/program_run.h"

namespace tarnof_test {
namespace {

// How the formatter's code reaches the block: its jump at 0 and the two bytes it left at 3Eh.
enum class Entry { MkfsFat, Dos, Os2 };

std::string EntryName(Entry entry) {
  switch (entry) {
    case Entry::MkfsFat:
      return "MkfsFat";  // EB 3C 90, 0E 1F at 3Eh
    case Entry::Dos:
      return "Dos";  // EB 3C 90, FA 33 at 3Eh
    case Entry::Os2:
      return "Os2";  // EB 44 90, straight to 46h
  }
  return "?";
}

void PrintTo(Entry entry, std::ostream* out) { *out << EntryName(entry); }

void SetEntry(const std::filesystem::path& image, Entry entry) {
  auto bytes = ReadBytes(image);
  switch (entry) {
    case Entry::MkfsFat:
      ASSERT_EQ(bytes[0], 0xEB);
      ASSERT_EQ(bytes[1], 0x3C);
      ASSERT_EQ(bytes[0x3E], 0x0E);
      ASSERT_EQ(bytes[0x3F], 0x1F);
      return;
    case Entry::Dos:
      bytes[0x3E] = 0xFA;
      bytes[0x3F] = 0x33;
      break;
    case Entry::Os2:
      bytes[1] = 0x44;
      bytes[0x3E] = 0xEB;  // jmp $: a boot that ran through 3Eh would hang here
      bytes[0x3F] = 0xFE;
      break;
  }
  WriteBytes(image, bytes);
}

std::filesystem::path Probe(const std::string& name) { return std::filesystem::path(TARNOF_PROBE_DIR) / name; }

// tarnof writes the block; the diskette must still be a good FAT12 volume afterwards.
void RunTarnof(const std::filesystem::path& image, const std::string& variant_switch) {
  ProgramOptions options;
  options.Args = {TarnofProgram().string(), "A:"};
  if (!variant_switch.empty()) options.Args.push_back(variant_switch);
  options.Environment = {{"BIOS_FLOPPIES", image.string()}, {"BIOS_DISKS", ""}, {"PATH", BinDir().string()}};
  options.WorkingDirectory = image.parent_path();
  options.Stdin = "j";
  const ProgramRun run = RunProgram(options);
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout << run.Stderr;
  ASSERT_TRUE(run.Stdout.ends_with("OK!\n")) << run.Stdout;
  RunTool({"fsck.fat", "-n", image.string()});
  RunTool({"mdir", "-i", image.string(), "::"});
}

void Mcopy(const std::filesystem::path& image, const std::filesystem::path& file, const std::string& name) {
  RunTool({"mcopy", "-i", image.string(), file.string(), "::" + name});
}

// The clusters of a file as mshowfat lists them: "::/NTLDR <3> <5> <8-146>".
std::string Clusters(const std::filesystem::path& image, const std::string& name) {
  std::string listed = RunTool({"mshowfat", "-i", image.string(), "::" + name});
  return listed.substr(0, listed.find('\n'));
}

int FirstCluster(const std::filesystem::path& image, const std::string& name) {
  const std::string listed = Clusters(image, name);
  return std::stoi(listed.substr(listed.find('<') + 1));
}

// "NAME=value" lines of the probe's report.
std::map<std::string, std::string> Report(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return fields;
}

std::string Hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string HexBytes(const std::vector<uint8_t>& bytes, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += Hex(bytes[i], 2);
  return text;
}

constexpr int kProbePassed = 0x10 * 2 + 1;
const std::string kNoSystem =
    "Diese Diskette enthält kein Betriebssystem.\n"
    "Bitte eine Taste drücken, um von der Festplatte zu starten.\n";
const std::string kNoHardDisk =
    "Keine startfähige Festplatte gefunden.\n"
    "Bitte eine Taste drücken für einen neuen Startversuch.\n";
const std::string kSwapDiskette = "Diskette wechseln, Taste drücken\n";

class BootTest : public ::testing::Test {
 protected:
  QemuConfig Config(const std::filesystem::path& floppy, std::optional<std::filesystem::path> disk = std::nullopt) {
    QemuConfig config;
    config.Floppy = floppy;
    config.HardDisk = std::move(disk);
    config.Folder = folder_.Path();
    return config;
  }

  // A hard disk of 1 MiB whose first sector is that program; booted first, it starts the
  // diskette in a PC with dirty memory and registers, at 07C0:0000.
  QemuConfig UntidyConfig(const std::filesystem::path& floppy) {
    const auto disk = folder_ / "untidy.img";
    auto sector = ReadBytes(Probe("untidy_bios.bin"));
    sector.resize(1024 * 1024);
    WriteBytes(disk, sector);
    QemuConfig config = Config(floppy, disk);
    config.BootOrder = "c";
    return config;
  }

  TempFolder folder_;
};

// --- block 0 --------------------------------------------------------------------------------

class GenericBlockTest : public BootTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(GenericBlockTest, SaysTheDisketteHoldsNoSystemThenStartsTheHardDisk) {
  const auto floppy = MakeFloppy(folder_ / "floppy.img", 1440);
  SetEntry(floppy, GetParam());
  RunTarnof(floppy, "");
  const auto disk = folder_ / "disk.img";
  auto mbr = ReadBytes(Probe("probe_mbr.bin"));
  mbr.resize(1024 * 1024);
  WriteBytes(disk, mbr);

  QemuMachine pc(Config(floppy, disk));
  ASSERT_TRUE(pc.WaitForScreen(kNoSystem)) << pc.ScreenText();
  ASSERT_TRUE(pc.WaitForHalt());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(pc.DebugConsole(), "") << "the hard disk started before a key was pressed";
  pc.SendKey("spc");
  ASSERT_EQ(pc.WaitForExit(), kProbePassed) << pc.DebugConsole() << pc.Log();
  const auto report = Report(pc.DebugConsole());
  EXPECT_EQ(report.at("CS"), "0000");
  EXPECT_EQ(report.at("IP"), "7C00");
  EXPECT_EQ(report.at("DX").substr(2), "80");
  EXPECT_EQ(report.at("LOAD"), "ok");
}

// Through the untidy BIOS stand-in: entered at 07C0:0000 in dirty memory, the block must still
// find the hard disk (the stand-in itself, run a second time) with DL = 80h.
TEST_P(GenericBlockTest, StartsTheHardDiskAfterAnUntidyBios) {
  const auto floppy = MakeFloppy(folder_ / "floppy.img", 1440);
  SetEntry(floppy, GetParam());
  RunTarnof(floppy, "");
  QemuMachine pc(UntidyConfig(floppy));
  ASSERT_TRUE(pc.WaitForScreen(kNoSystem)) << pc.ScreenText();
  pc.SendKey("spc");
  ASSERT_EQ(pc.WaitForExit(), kProbePassed) << pc.DebugConsole() << pc.ScreenText() << pc.Log();
  EXPECT_EQ(Report(pc.DebugConsole()).at("DX"), "0080");
}

INSTANTIATE_TEST_SUITE_P(Entries, GenericBlockTest, ::testing::Values(Entry::MkfsFat, Entry::Dos, Entry::Os2),
                         [](const auto& test) { return EntryName(test.param); });

// No hard disk, or one whose first sector lacks 55h AAh: it says so, and after a key the BIOS
// boots again, which brings the diskette's message back.
TEST_F(BootTest, GenericBlockWithoutBootableHardDiskAsksTheBiosToBootAgain) {
  const auto floppy = MakeFloppy(folder_ / "floppy.img", 1440);
  RunTarnof(floppy, "");
  const auto unbootable = folder_ / "unbootable.img";
  auto sector = ReadBytes(Probe("probe_mbr.bin"));
  sector[510] = 0;
  sector.resize(1024 * 1024);
  WriteBytes(unbootable, sector);

  for (const auto& disk : {std::optional<std::filesystem::path>(), std::optional(unbootable)}) {
    SCOPED_TRACE(disk ? "disk without signature" : "no hard disk");
    QemuMachine pc(Config(floppy, disk));
    ASSERT_TRUE(pc.WaitForScreen(kNoSystem)) << pc.ScreenText();
    pc.SendKey("ret");
    ASSERT_TRUE(pc.WaitForScreen(kNoHardDisk)) << pc.ScreenText();
    pc.SendKey("ret");
    ASSERT_TRUE(pc.WaitForScreen(kNoSystem, 2)) << pc.ScreenText();
    EXPECT_EQ(pc.DebugConsole(), "") << "the disk's own code ran";
  }
}

// --- blocks 1 to 3 --------------------------------------------------------------------------

struct LoaderCase {
  std::string Switch;
  std::string SystemFile;
  std::string ProbeFile;
  int Kib;
  Entry EntryKind;
  bool Untidy = false;  // started through the untidy BIOS stand-in
};

std::string LoaderName(const LoaderCase& c) {
  return c.Switch.substr(1) + "_" + std::to_string(c.Kib) + "K_" + EntryName(c.EntryKind) +
         (c.Untidy ? "_Untidy" : "");
}

void PrintTo(const LoaderCase& c, std::ostream* out) { *out << LoaderName(c); }

class LoaderBlockTest : public BootTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoaderBlockTest, LoadsTheSystemFileAndHandsOverAsTheSystemExpects) {
  const LoaderCase& c = GetParam();
  const auto floppy = MakeFloppy(folder_ / "floppy.img", c.Kib, {"-n", "TARNOFTEST"});
  SetEntry(floppy, c.EntryKind);
  // Files ahead of the system's, so that neither its entry nor its first cluster is the first.
  const auto filler = folder_ / "filler.txt";
  WriteBytes(filler, std::vector<uint8_t>(100, 'x'));
  for (int i = 0; i < 20; ++i) Mcopy(floppy, filler, "FILL" + std::to_string(i) + ".TXT");
  if (c.SystemFile == "NTLDR") {
    // Holes in the clusters, so that NTLDR's chain is broken up.
    for (int i : {3, 6, 7, 12}) RunTool({"mdel", "-i", floppy.string(), "::FILL" + std::to_string(i) + ".TXT"});
  }
  Mcopy(floppy, Probe(c.ProbeFile), c.SystemFile);
  // NTLDR is followed along its FAT chain; the other two files are read as one run of sectors.
  const std::string clusters = Clusters(floppy, c.SystemFile);
  const auto runs = std::count(clusters.begin(), clusters.end(), '<');
  if (c.SystemFile == "NTLDR") {
    ASSERT_GT(runs, 1) << clusters;
  } else {
    ASSERT_EQ(runs, 1) << clusters;
  }
  RunTarnof(floppy, c.Switch);

  const auto sector = BootSector(floppy);
  const FatLayout layout = LayoutOf(sector);
  const std::string first_cluster = Hex(static_cast<uint32_t>(FirstCluster(floppy, c.SystemFile)), 4);

  QemuMachine pc(c.Untidy ? UntidyConfig(floppy) : Config(floppy));
  const auto code = pc.WaitForExit();
  ASSERT_EQ(code, kProbePassed) << pc.DebugConsole() << pc.ScreenText() << pc.Log();
  const auto report = Report(pc.DebugConsole());
  EXPECT_EQ(report.at("LOAD"), "ok");
  EXPECT_EQ(report.at("DX").substr(2), "00") << "boot drive A:";
  EXPECT_EQ(report.at("BOOT"), HexBytes(sector, 0x3E)) << "the BPB at 0:7C00";

  if (c.SystemFile == "IO.SYS") {
    EXPECT_EQ(report.at("CS") + ":" + report.at("IP"), "0070:0200");
    EXPECT_EQ(report.at("DI"), first_cluster);
    EXPECT_EQ(report.at("SS") + ":" + report.at("BP"), "0000:7C00");
    EXPECT_EQ(report.at("7BFC"), Hex(layout.DataStart, 8)) << "[BP-4]";
    EXPECT_EQ(report.at("STACK").substr(0, 10), "0078 0000 ") << "the vector's address, then the vector";
    EXPECT_EQ(report.at("INT1E"), "0000:0522");
    EXPECT_EQ(report.at("TABLE"), "ok") << "0:0522 holds the table the original vector points at";
  } else if (c.SystemFile == "NTLDR") {
    EXPECT_EQ(report.at("CS") + ":" + report.at("IP"), "2000:0000");
    EXPECT_EQ(report.at("BX"), first_cluster);
    EXPECT_EQ(report.at("DS") + ":" + report.at("SI"), "0000:7C0B");
    EXPECT_EQ(report.at("7BFC"), Hex(layout.DataStart, 8));
  } else {
    EXPECT_EQ(report.at("CS") + ":" + report.at("IP"), "0800:0000");
    EXPECT_EQ(report.at("DS") + ":" + report.at("SI"), "07C0:000B");
    EXPECT_EQ(report.at("7C3E"),
              Hex(layout.DataStart, 8) + " " + Hex(layout.RootStart, 4) + " " + Hex(layout.RootSectors, 4));
  }
}

std::vector<LoaderCase> LoaderCases() {
  std::vector<LoaderCase> cases;
  const std::vector<std::vector<std::string>> systems{
      {"-w95", "IO.SYS", "probe_io_sys.bin"},
      {"-nt4", "NTLDR", "probe_ntldr.bin"},
      {"-os2", "OS2BOOT", "probe_os2boot.bin"},
  };
  for (const auto& system : systems) {
    for (Entry entry : {Entry::MkfsFat, Entry::Dos, Entry::Os2}) {
      cases.push_back({system[0], system[1], system[2], 1440, entry});
      cases.push_back({system[0], system[1], system[2], 1440, entry, true});
    }
    // Other geometries and layouts: 9 sectors a track and 2 sectors a cluster; 36 and 2.
    cases.push_back({system[0], system[1], system[2], 720, Entry::MkfsFat});
    cases.push_back({system[0], system[1], system[2], 2880, Entry::MkfsFat});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Systems, LoaderBlockTest, ::testing::ValuesIn(LoaderCases()),
                         [](const auto& test) { return LoaderName(test.param); });

// Without its file, and when the diskette cannot be read, each loader says so in German, waits
// for a key and has the BIOS boot again. In QEMU's tidy PC that brings the message back; after
// the untidy BIOS stand-in (entered at 07C0:0000) the renewed boot starts the stand-in's hard
// disk, which ends QEMU.
TEST_F(BootTest, LoadersReportAMissingFileAndReadErrors) {
  struct Case {
    std::string Switch;
    std::string Message;
    bool BreakLayout;
  };
  const std::vector<Case> cases{
      {"-w95", "IO.SYS fehlt\n", false},  {"-nt4", "NTLDR fehlt\n", false},
      {"-os2", "OS2BOOT fehlt\n", false}, {"-w95", "Lesefehler\n", true},
      {"-nt4", "Lesefehler\n", true},     {"-os2", "Lesefehler\n", true},
  };
  for (const Case& c : cases) {
    for (bool untidy : {false, true}) {
      SCOPED_TRACE(c.Switch + " " + c.Message + (untidy ? " untidy BIOS" : ""));
      const auto floppy = folder_ / "floppy.img";
      std::filesystem::remove(floppy);
      MakeFloppy(floppy, 1440);
      RunTarnof(floppy, c.Switch);
      if (c.BreakLayout) {
        // Reserved sectors past the end of the diskette: the root directory cannot be read.
        auto bytes = ReadBytes(floppy);
        bytes[0x0E] = 0x00;
        bytes[0x0F] = 0x20;
        WriteBytes(floppy, bytes);
      }
      QemuMachine pc(untidy ? UntidyConfig(floppy) : Config(floppy));
      ASSERT_TRUE(pc.WaitForScreen(c.Message + kSwapDiskette)) << pc.ScreenText();
      ASSERT_TRUE(pc.WaitForHalt());
      pc.SendKey("ret");
      if (untidy) {
        ASSERT_EQ(pc.WaitForExit(), kProbePassed) << pc.ScreenText();
      } else {
        ASSERT_TRUE(pc.WaitForScreen(c.Message + kSwapDiskette, 2)) << pc.ScreenText();
      }
    }
  }
}

}  // namespace
}  // namespace tarnof_test

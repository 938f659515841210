// tarnof as a user runs it: on diskette images made by mkfs.fat, with its standard output
// compared exactly and the images' bytes compared before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/tools/tarnof/floppy_image.h"
#include "tests/support/program_run.h"

namespace tarnof_test {
namespace {

const std::string kUsage =
    "tarnof  Version 1.1\n"
    "\n"
    "Syntax: tarnof <Laufwerk> [Parameter]\n"
    "Beispiel: tarnof A:\n"
    "(schreibt auf die Diskette in Laufwerk A: einen generischen Bootcode)\n"
    "\n"
    "Parameter:   -w95  schreibt Bootcode von Windows 95a\n"
    "             -nt4             --         Windows NT 4.0\n"
    "             -os2             --         OS/2 Warp 3\n"
    "\n";
// Kept apart from the result texts, because the expected output is put together from both: the
// question alone, with kDone, or with a write error.
const std::string kQuestion =
    "\n\nMöchten Sie den Bootcode auf der im Laufwerk befindlichen\n"
    "Diskette wirklich ersetzen?\n"
    "\n\n[drücken Sie 'j' um fortzufahren, eine andere Taste um abzubrechen]\n\n";
const std::string kDone = "OK!\n";

// Counts line ends, so a last line without its newline is not counted.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class TarnofTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so each one starts with fresh images. No test
  // puts anything into "nowhere", which makes it a PATH on which no data file can be found. "work"
  // starts empty as well, so the data file comes from PATH unless a test places one there.
  void SetUp() override {
    std::filesystem::create_directory(folder_ / "work");
    std::filesystem::create_directory(folder_ / "nowhere");
    floppy_a_ = MakeFloppy(folder_ / "a.img", 1440);
    floppy_b_ = MakeFloppy(folder_ / "b.img", 720);
  }

  // Floppies defaults to a.img:b.img; Path to the build's bin folder, where TARNOF.DAT lies.
  ProgramRun Tarnof(const std::vector<std::string>& args, const std::string& key = "j",
                    const std::optional<std::string>& floppies = std::nullopt,
                    const std::optional<std::string>& path = std::nullopt) {
    ProgramOptions options;
    // This form of RunProgram gets the program as the first argument, ahead of the ones the test
    // passes.
    options.Args.push_back(TarnofProgram().string());
    options.Args.insert(options.Args.end(), args.begin(), args.end());
    // An absent value and an empty one differ here: nullopt selects the default, while an empty
    // string is handed on as it is and stands for a machine without floppy drives. The images are
    // listed in drive order, A: before B:, separated by a colon.
    options.Environment = {
        {"BIOS_FLOPPIES", floppies.value_or(floppy_a_.string() + ":" + floppy_b_.string())},
        {"BIOS_DISKS", ""},
        {"PATH", path.value_or(BinDir().string())},
    };
    // The program looks in its current folder before PATH, so it must not run in a folder that
    // happens to hold a TARNOF.DAT.
    options.WorkingDirectory = folder_ / "work";
    options.Stdin = key;
    options.Timeout = std::chrono::seconds(30);
    return RunProgram(options);
  }

  TempFolder folder_;
  std::filesystem::path floppy_a_;
  std::filesystem::path floppy_b_;
};

// Bytes 0-63 stay as mkfs.fat made them, 64-511 are the block, and nothing else on either
// diskette changes.
TEST_F(TarnofTest, WritesTheChosenBlockBehindTheDiskettesOwnFirst64Bytes) {
  struct Case {
    std::vector<std::string> Args;
    bool DriveB;
    int Block;
  };
  // Text after the colon of the drive or after a known switch does not matter, hence "A:x",
  // "-os2x" and "-w95abc". Without a switch block 0 is written; -w95, -nt4 and -os2 select blocks
  // 1, 2 and 3.
  const std::vector<Case> cases{
      {{"A:"}, false, 0},          {{"a:\\"}, false, 0},       {{"A:x"}, false, 0},
      {{"A:", "-w95"}, false, 1},  {{"b:", "-nt4"}, true, 2},  {{"B:", "-os2x"}, true, 3},
      {{"a:", "-w95abc"}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    // mkfs.fat -C creates its file and refuses one that already exists, so the images of the
    // previous case have to go first. New images also keep one case's boot code from passing for
    // the next one's.
    std::filesystem::remove(floppy_a_);
    std::filesystem::remove(floppy_b_);
    MakeFloppy(floppy_a_, 1440);
    MakeFloppy(floppy_b_, 720);
    const auto& target = c.DriveB ? floppy_b_ : floppy_a_;
    const auto& other = c.DriveB ? floppy_a_ : floppy_b_;
    const auto target_before = ReadBytes(target);
    const auto other_before = ReadBytes(other);

    const ProgramRun run = Tarnof(c.Args);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Stdout, kQuestion + kDone);
    EXPECT_EQ(run.Stderr, "");

    const auto target_after = ReadBytes(target);
    ASSERT_EQ(target_after.size(), target_before.size());
    EXPECT_TRUE(std::equal(target_after.begin(), target_after.begin() + 64, target_before.begin()));
    // 64 + 448 is 512, so the block ends exactly with the boot sector and the three comparisons
    // together cover the whole image.
    const auto block = DataFileBlock(c.Block);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), target_after.begin() + 64));
    EXPECT_TRUE(std::equal(target_after.begin() + kSector, target_after.end(), target_before.begin() + kSector));
    EXPECT_EQ(ReadBytes(other), other_before);
    // With -n fsck.fat only checks and writes nothing. It looks at the file system as a whole,
    // which the byte comparisons do not.
    RunTool({"fsck.fat", "-n", target.string()});
  }
}

// Every failure text once: the text alone on standard output (no question unless the failure
// comes after it), exit code 255, both diskettes unchanged.
TEST_F(TarnofTest, FailuresPrintTheirTextAndLeaveTheDiskettesAlone) {
  std::filesystem::create_directory(folder_ / "short");
  auto data = ReadBytes(DataFilePath());
  // 1791 bytes, one less than four blocks need: blocks 0 to 2 are complete and only block 3,
  // chosen by -os2, is cut short.
  data.resize(3 * kBlock + kBlock - 1);
  WriteBytes(folder_ / "short" / "TARNOF.DAT", data);

  const std::string a = floppy_a_.string();
  const std::string b = floppy_b_.string();
  const std::string nowhere = (folder_ / "nowhere").string();
  struct Case {
    std::string Name;
    std::vector<std::string> Args;
    std::optional<std::string> Floppies;
    std::optional<std::string> Path;
    std::string Stdout;
    // Mistakes on the command line leave standard error empty; a drive or data file that fails
    // adds one line there.
    int StderrLines;
  };
  // An empty {} for Floppies or Path is nullopt and takes the fixture's default, unlike "", which
  // means no drives. Several cases hold two mistakes at once, and the text expected shows which
  // one is judged first. The ",ro" behind an image makes it write-protected, which shows only when
  // writing, so the question comes before the error in those two cases.
  const std::vector<Case> cases{
      {"no argument", {}, {}, {}, kUsage, 0},
      {"three arguments", {"A:", "-w95", "-nt4"}, {}, {}, kUsage, 0},
      {"unknown switch", {"A:", "-xyz"}, {}, {}, "\nFehler: Unbekannter Parameter!\n", 0},
      {"switch in upper case", {"A:", "-W95"}, {}, {}, "\nFehler: Unbekannter Parameter!\n", 0},
      {"switch judged before the drive", {"C:", "-xyz"}, {}, {}, "\nFehler: Unbekannter Parameter!\n", 0},
      {"drive without colon", {"A"}, {}, {}, "\nFehler: Falsche Laufwerksangabe!\n", 0},
      {"drive C: with a good switch", {"C:", "-w95"}, {}, {}, "\nFehler: Falsche Laufwerksangabe!\n", 0},
      // The diskette is read before the data file is looked for: no data file here either.
      {"no floppy drive at all", {"A:"}, "", nowhere, "\nFehler beim Lesen von Laufwerk A:\n", 1},
      {"drive B: not there", {"b:"}, a, {}, "\nFehler beim Lesen von Laufwerk B:\n", 1},
      {"image that cannot be opened", {"A:"}, (folder_ / "missing.img").string(), {},
       "\nFehler beim Lesen von Laufwerk A:\n", 1},
      {"data file nowhere", {"A:"}, {}, nowhere, "\nFehler beim Öffnen der Datei: 'TARNOF.DAT'!\n", 1},
      {"data file too short for the block", {"A:", "-os2"}, {}, (folder_ / "short").string(),
       "\nFehler beim Lesen der Datei: 'TARNOF.DAT'!\n", 1},
      {"write-protected A:", {"A:"}, a + ",ro:" + b, {}, kQuestion + "\nFehler beim Schreiben auf Laufwerk A:\n", 1},
      {"write-protected B:", {"B:", "-nt4"}, a + ":" + b + ",ro", {},
       kQuestion + "\nFehler beim Schreiben auf Laufwerk B:\n", 1},
  };
  // Read once for the whole table, since no case may change an image. A case that did write would
  // make the later ones fail as well, so the first failure reported is the one to look at.
  const auto a_before = ReadBytes(floppy_a_);
  const auto b_before = ReadBytes(floppy_b_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const ProgramRun run = Tarnof(c.Args, "j", c.Floppies, c.Path);
    EXPECT_EQ(run.ExitCode, 255);
    EXPECT_EQ(run.Stdout, c.Stdout);
    EXPECT_EQ(Lines(run.Stderr), c.StderrLines) << run.Stderr;
    EXPECT_EQ(ReadBytes(floppy_a_), a_before);
    EXPECT_EQ(ReadBytes(floppy_b_), b_before);
  }
}

TEST_F(TarnofTest, DriveThatCannotBeOpenedIsNamedOnStandardError) {
  const auto missing = folder_ / "missing.img";
  const ProgramRun run = Tarnof({"A:"}, "j", missing.string());
  EXPECT_EQ(run.Stdout, "\nFehler beim Lesen von Laufwerk A:\n");
  // Standard output names only the drive letter; the path of the image is found on standard error
  // alone.
  EXPECT_NE(run.Stderr.find(missing.string()), std::string::npos) << run.Stderr;
}

// A file that holds the first blocks completely still serves them.
TEST_F(TarnofTest, ShortDataFileStillServesTheBlocksItHolds) {
  std::filesystem::create_directory(folder_ / "short");
  auto data = ReadBytes(DataFilePath());
  // 896 bytes hold blocks 0 and 1. Block 2, chosen by -nt4, would start right at the end of the
  // file and fails, while block 1 for -w95 ends exactly there and is written.
  data.resize(2 * kBlock);
  WriteBytes(folder_ / "short" / "TARNOF.DAT", data);
  const auto path = (folder_ / "short").string();

  EXPECT_EQ(Tarnof({"A:", "-nt4"}, "j", std::nullopt, path).ExitCode, 255);
  const ProgramRun run = Tarnof({"A:", "-w95"}, "j", std::nullopt, path);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Stdout, kQuestion + kDone);
  const auto block = DataFileBlock(1);
  // The vector that ReadBytes returns lives until the end of the full expression, so the iterator
  // into it stays valid while std::equal runs.
  EXPECT_TRUE(std::equal(block.begin(), block.end(), ReadBytes(floppy_a_).begin() + 64));
}

// The current folder first, then PATH's folders in order; a folder named TARNOF.DAT is no file.
TEST_F(TarnofTest, DataFileIsTakenFromTheCurrentFolderThenAlongPath) {
  const auto built = ReadBytes(DataFilePath());
  // Marks block 0, the one written without a switch, so that the diskette tells which data file
  // was used. Bytes 0 to 445 get the fill value; the block's last two bytes and the other blocks
  // stay as built.
  const auto variant = [&](uint8_t fill) {
    auto bytes = built;
    std::fill(bytes.begin(), bytes.begin() + kBlock - 2, fill);
    return bytes;
  };
  const std::filesystem::path work = folder_ / "work";
  for (const char* name : {"first", "second", "empty"}) std::filesystem::create_directory(folder_ / name);
  WriteBytes(folder_ / "first" / "TARNOF.DAT", variant(0x11));
  WriteBytes(folder_ / "second" / "TARNOF.DAT", variant(0x22));
  const std::string first = (folder_ / "first").string();
  const std::string second = (folder_ / "second").string();
  const std::string empty = (folder_ / "empty").string();

  struct Case {
    std::string Name;
    enum { None, File, Folder } InWork;
    std::string Path;
    uint8_t Expected;
  };
  // Neighbouring cases expect different values. All of them write to the same image, so a run that
  // wrote nothing would leave the previous value behind and be noticed.
  const std::vector<Case> cases{
      {"only on PATH, behind a folder without it", Case::None, empty + ":" + second, 0x22},
      {"PATH in its order", Case::None, first + ":" + second, 0x11},
      {"current folder before PATH", Case::File, first + ":" + second, 0x33},
      {"a folder of that name is passed over", Case::Folder, empty + ":" + second, 0x22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The previous case may have left a file or a folder of this name; remove_all takes away
    // either and accepts that there is none.
    std::filesystem::remove_all(work / "TARNOF.DAT");
    if (c.InWork == Case::File) WriteBytes(work / "TARNOF.DAT", variant(0x33));
    if (c.InWork == Case::Folder) std::filesystem::create_directory(work / "TARNOF.DAT");

    const ProgramRun run = Tarnof({"A:"}, "j", std::nullopt, c.Path);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Stdout, kQuestion + kDone);
    const auto image = ReadBytes(floppy_a_);
    // The first and the last filled byte: block bytes 0 and 445 land at image bytes 64 and 509.
    EXPECT_EQ(image[64], c.Expected);
    EXPECT_EQ(image[64 + kBlock - 3], c.Expected);
  }
}

// Any answer but a lower-case j, the end of input included: exit code 0, no more text,
// nothing written.
TEST_F(TarnofTest, AnyOtherKeyDeclines) {
  const auto a_before = ReadBytes(floppy_a_);
  // The empty string gives the program an input that ends at once. The arguments are valid in each
  // run, so the question is reached and only the key decides.
  for (const std::string key : {"n", "J", "\n", " ", ""}) {
    SCOPED_TRACE("key '" + key + "'");
    const ProgramRun run = Tarnof({"A:", "-w95"}, key);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Stdout, kQuestion);
    EXPECT_EQ(run.Stderr, "");
    EXPECT_EQ(ReadBytes(floppy_a_), a_before);
  }
}

}  // namespace
}  // namespace tarnof_test

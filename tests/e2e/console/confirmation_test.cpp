// The tools' question on a real terminal: one key, taken at once without Enter, not echoed,
// and the terminal's settings as they were afterwards.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::BuiltProgram;
using testing_support::ReadBytes;
using testing_support::ReadRange;
using testing_support::Shell;
using testing_support::TempFolder;
using testing_support::TmuxSession;
using testing_support::WriteBytes;

// Whole lines are compared after their trailing blanks are dropped, so the 'j' quoted inside the
// question does not count as an echoed key.
bool HasLine(const std::string& screen, const std::string& line) {
  std::istringstream lines(screen);
  for (std::string l; std::getline(lines, l);) {
    while (!l.empty() && l.back() == ' ') l.pop_back();
    if (l == line) return true;
  }
  return false;
}

// Runs the command line in a terminal, answers its question with one key and waits for the end.
std::string AnswerInTerminal(const TempFolder& dir, const std::string& command, const std::string& key) {
  TmuxSession tmux;
  // One shell saves the settings on both sides of the command, so the two files can be compared
  // byte for byte. The "rc=" line comes whatever the command returns, and the sleep holds the
  // terminal open while its screen is read.
  const std::string line = "cd '" + dir.Path().string() + "' && stty -g > before && " + command +
                           "; echo \"rc=$?\"; stty -g > after; sleep 30";
  // An empty screen fails the callers' checks for "rc=0" or "OK!".
  if (!tmux.Start(line)) return {};
  tmux.WaitFor("[drücken Sie 'j' um fortzufahren, eine andere Taste um abzubrechen]");
  tmux.Literal(key);  // no Enter follows: the program must not wait for one
  return tmux.WaitFor("rc=");
}

TEST(Confirmation, BemlixTakesOneKeyWithoutEchoAndGivesTheTerminalBack) {
  // Only the small j confirms; J has to count as any other key and abort.
  for (const std::string key : {"j", "J"}) {
    TempFolder dir;
    Shell("cd '" + dir.Path().string() +
          "' && truncate -s 16M hd.img && printf 'label: dos\\nstart=2048, type=6\\n' | sfdisk hd.img");
    // The pattern fills exactly one sector, so a completed write shows as 512 equal bytes at the
    // start of the image.
    WriteBytes(dir / "in.bin", std::vector<uint8_t>(512, 0x5A));
    const auto before = ReadBytes(dir / "hd.img");

    const std::string screen = AnswerInTerminal(
        dir, "BIOS_DISKS=hd.img BIOS_FLOPPIES= '" + BuiltProgram("bemlix").string() + "' in.bin 0 -mbr -w", key);
    EXPECT_FALSE(HasLine(screen, key)) << "the key was echoed:\n" << screen;
    EXPECT_EQ(ReadBytes(dir / "before"), ReadBytes(dir / "after")) << "terminal settings changed";
    if (key == "j") {
      EXPECT_TRUE(HasLine(screen, "Platte #0, MasterBootsector     OK")) << screen;
      EXPECT_TRUE(HasLine(screen, "rc=0")) << screen;
      EXPECT_EQ(ReadRange(dir / "hd.img", 0, 512), std::vector<uint8_t>(512, 0x5A));
    } else {
      // Declining ends with 0 as well, so the exit code cannot tell the two cases apart; the
      // absent result line and the unchanged image do.
      EXPECT_TRUE(HasLine(screen, "rc=0")) << screen;
      EXPECT_EQ(screen.find("MasterBootsector"), std::string::npos) << screen;
      EXPECT_EQ(ReadBytes(dir / "hd.img"), before);
    }
  }
}

TEST(Confirmation, TarnofTakesOneKeyWithoutEcho) {
  TempFolder dir;
  Shell("mkfs.fat -C -F 12 '" + (dir / "a.img").string() + "' 1440");
  const std::string screen = AnswerInTerminal(
      dir,
      "BIOS_FLOPPIES=a.img BIOS_DISKS= PATH='" + testing_support::BinDir().string() + "':\"$PATH\" tarnof A:", "j");
  EXPECT_FALSE(HasLine(screen, "j")) << "the key was echoed:\n" << screen;
  EXPECT_TRUE(HasLine(screen, "OK!")) << screen;
  EXPECT_EQ(ReadBytes(dir / "before"), ReadBytes(dir / "after")) << "terminal settings changed";
  // The first 448 bytes of TARNOF.DAT are expected at offset 64 and so end at 512, the end of the
  // boot sector. The 64 bytes before them are not compared.
  const auto block = ReadRange(testing_support::BinDir() / "TARNOF.DAT", 0, 448);
  EXPECT_EQ(ReadRange(dir / "a.img", 64, 448), block);
}

}  // namespace

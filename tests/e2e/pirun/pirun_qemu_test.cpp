// pirun on a real ATA controller model: QEMU (software emulation only) boots Debian's kernel with
// an initramfs whose init runs the statically linked pirun on the real ports, once per disk.
// What pirun printed comes from the serial console file; what the controller received, from
// QEMU's IDE trace events. The kernel has its ATA drivers as modules and the initramfs holds
// none, so pirun is the only program that talks to the controller once the firmware is done.
//
// QEMU completes the IDLE command at once and leaves its error register at 00h; pirun counts
// only D0h there as taken, so every line ends with "ERROR" on this machine, and that is expected.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

using testing_support::RunProgram;
using testing_support::Shell;
using testing_support::TempFolder;

constexpr int kBootSeconds = 120;

struct DiskRun {
  std::string Disk, Time;  // the arguments
  std::string Line;        // what pirun prints before its answer
  unsigned Base, DriveHead, TimerValue;
};

// One run per disk, each with its own timer value, so that every write shows whose it is.
const DiskRun kRuns[] = {
    {"a", "5", "Platte an:  Master (primär); Abschaltzeit: 5 min, ", 0x1F0, 0xA0, 60},
    {"b", "21", "Platte an:  Slave (primär); Abschaltzeit: 21 min, ", 0x1F0, 0xB0, 252},
    {"c", "0", "Platte an:  Master (sekundär); Abschaltzeit: AUS, ", 0x170, 0xA0, 0},
    {"d", "13", "Platte an:  Slave (sekundär); Abschaltzeit: 13 min, ", 0x170, 0xB0, 156},
};

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One IDE trace event: a port access as "out 1F6 A0" / "in 1F1 00", or a command the
// controller started as "exec E3"; with the drive (IDEState) it went to.
struct IdeEvent {
  std::string Access;
  std::string Drive;
};

// The number after the first occurrence of key (hexadecimal, "0x" included in key), or nullopt.
std::optional<unsigned long> HexAfter(const std::string& line, const std::string& key) {
  const auto at = line.find(key);
  if (at == std::string::npos) return std::nullopt;
  return std::strtoul(line.c_str() + at + key.size(), nullptr, 16);
}

// The word after the first occurrence of key, up to a blank or ';'.
std::string WordAfter(const std::string& line, const std::string& key) {
  const auto at = line.find(key);
  if (at == std::string::npos) return {};
  const auto from = at + key.size();
  return line.substr(from, line.find_first_of(" ;", from) - from);
}

// Lines as the log trace back end writes them:
//   ide_ioport_write IDE PIO wr @ 0x1f6 (Device/Head); val 0xa0; bus 0x... IDEState 0x...
//   ide_exec_cmd IDE exec cmd: bus 0x...; state 0x...; cmd 0xe3
std::vector<IdeEvent> ReadIdeTrace(const std::filesystem::path& file) {
  std::vector<IdeEvent> events;
  std::ifstream in(file);
  char text[32];
  for (std::string line; std::getline(in, line);) {
    const bool read = line.find("ide_ioport_read ") != std::string::npos;
    const bool write = line.find("ide_ioport_write ") != std::string::npos;
    const auto port = HexAfter(line, "@ 0x");
    const auto value = HexAfter(line, "val 0x");
    const auto command = HexAfter(line, "cmd 0x");
    if ((read || write) && port && value) {
      std::snprintf(text, sizeof text, "%s %lX %02lX", read ? "in" : "out", *port, *value);
      events.push_back({text, WordAfter(line, "IDEState ")});
    } else if (line.find("ide_exec_cmd ") != std::string::npos && command) {
      std::snprintf(text, sizeof text, "exec %02lX", *command);
      events.push_back({text, WordAfter(line, "state ")});
    }
  }
  return events;
}

std::string Format(const char* pattern, unsigned port, unsigned value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, port, value);
  return text;
}

TEST(PirunOnQemu, SetsTheTimerOfEachOfTheFourDisksThroughTheControllerPorts) {
  const std::filesystem::path kernel_dir = QV_TEST_KERNEL_DIR;
  const std::filesystem::path machine_bin = QV_MACHINE_BIN_DIR;
  if (!std::filesystem::exists(kernel_dir / "vmlinuz")) {
    GTEST_SKIP() << "no Debian kernel to boot (scripts/fetch-test-kernel.sh " << kernel_dir.string()
                 << "): " << ReadText(kernel_dir / "unavailable");
  }

  TempFolder dir;
  const auto root = dir / "root";
  std::filesystem::create_directories(root / "dev");
  std::filesystem::copy_file(machine_bin / "pirun_machine_init", root / "init");
  std::filesystem::copy_file(machine_bin / "pirun_static", root / "pirun");
  Shell("cd " + root.string() + " && find . | cpio -o -H newc --quiet > ../initrd.cpio");

  std::string append = "console=ttyS0 quiet loglevel=1 panic=-1 --";
  for (const DiskRun& run : kRuns) append += " " + run.Disk + "," + run.Time;
  std::vector<std::string> args = {
      "--kill-after=10", std::to_string(kBootSeconds), "qemu-system-x86_64", "-M", "pc", "-nodefaults",
      "-accel", "tcg", "-m", "256", "-no-reboot", "-display", "none",
      "-kernel", (kernel_dir / "vmlinuz").string(), "-initrd", (dir / "initrd.cpio").string(),
      "-append", append, "-serial", "file:" + (dir / "console.txt").string(),
      "-trace", "enable=ide_ioport_*,file=" + (dir / "ide.trace").string(),
      "-trace", "enable=ide_exec_cmd,file=" + (dir / "ide.trace").string()};
  // A disk on both positions of both channels: every selected drive exists and takes commands.
  for (int index = 0; index < 4; ++index) {
    const auto image = dir / ("disk" + std::to_string(index) + ".img");
    std::ofstream(image).close();
    std::filesystem::resize_file(image, 1 << 20);
    args.insert(args.end(), {"-drive", "if=ide,index=" + std::to_string(index) + ",format=raw,file=" + image.string()});
  }
  const auto qemu = RunProgram("/usr/bin/timeout", args);
  EXPECT_EQ(qemu.ExitCode, 0) << "QEMU ended with exit code " << qemu.ExitCode << " (124: still running after "
                              << kBootSeconds << " s):\n" << qemu.Stderr;

  // Init frames each run; the kernel's own lines around them do not count.
  std::string expected;
  for (const DiskRun& run : kRuns) {
    expected += "== pirun " + run.Disk + " " + run.Time + "\n";
    expected += "\n" + run.Line + "ERROR\n";
    expected += "== exit 1\n";
  }
  expected += "== done\n";
  const std::string console = ReadText(dir / "console.txt");
  const auto start = console.find("== pirun");
  const auto end = console.find("== done\n");
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << "serial console:\n" << console;
  EXPECT_EQ(console.substr(start, end + 8 - start), expected) << "serial console:\n" << console;

  // The firmware probes the drives first; pirun's accesses are the last ones, 3 writes, the
  // command they start and the one read for each run, and nothing else in between.
  const auto events = ReadIdeTrace(dir / "ide.trace");
  std::vector<std::string> expected_tail;
  for (const DiskRun& run : kRuns) {
    expected_tail.push_back(Format("out %X %02X", run.Base + 6, run.DriveHead));
    expected_tail.push_back(Format("out %X %02X", run.Base + 2, run.TimerValue));
    expected_tail.push_back(Format("out %X %02X", run.Base + 7, 0xE3));
    expected_tail.push_back("exec E3");
    expected_tail.push_back(Format("in %X %02X", run.Base + 1, 0x00));
  }
  ASSERT_GE(events.size(), expected_tail.size()) << "IDE trace:\n" << ReadText(dir / "ide.trace");
  const std::vector<IdeEvent> tail(events.end() - static_cast<std::ptrdiff_t>(expected_tail.size()), events.end());
  std::vector<std::string> tail_accesses;
  for (const auto& event : tail) tail_accesses.push_back(event.Access);
  EXPECT_EQ(tail_accesses, expected_tail);
  int idle_commands = 0;
  for (const auto& event : events) idle_commands += event.Access == "exec E3";
  EXPECT_EQ(idle_commands, 4) << "IDLE commands other than pirun's";

  // The command went to the drive that the drive/head write selected: the sector count write
  // after the selection, the command and the read all reach one drive, master and slave of a
  // channel are two drives, the master the first of the pair.
  std::vector<std::string> drive_of_run;
  for (std::size_t run = 0; run < std::size(kRuns); ++run) {
    const auto* events_of_run = &tail[run * 5];
    SCOPED_TRACE("pirun " + kRuns[run].Disk);
    EXPECT_EQ(events_of_run[2].Drive, events_of_run[1].Drive);
    EXPECT_EQ(events_of_run[3].Drive, events_of_run[1].Drive);
    EXPECT_EQ(events_of_run[4].Drive, events_of_run[1].Drive);
    drive_of_run.push_back(events_of_run[1].Drive);
  }
  const auto address = [](const std::string& pointer) { return std::stoull(pointer, nullptr, 16); };
  EXPECT_LT(address(drive_of_run[0]), address(drive_of_run[1])) << "a must be the primary master, b its slave";
  EXPECT_LT(address(drive_of_run[2]), address(drive_of_run[3])) << "c must be the secondary master, d its slave";
  EXPECT_NE(drive_of_run[1], drive_of_run[2]);
}

}  // namespace

// pirun as users run it, under the port simulation: its standard output compared exactly, and
// the port accesses it logs, in order, for a drive that accepts the command and for others.
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

using testing_support::BuiltProgram;
using testing_support::ProgramOptions;
using testing_support::RunProgram;
using testing_support::ProgramRun;

constexpr std::string_view kUsage =
    "\n"
    "pirun - Version 1.0\n"
    "\n"
    "Syntax: pirun <Platte> <Abschaltzeit>\n"
    "  <Platte>  a:primärer Master  b:primärer Slave  ...  d:sekundärer Slave\n"
    "  <Abschaltzeit>  max 21min; 0:nicht abschalten\n"
    "\n"
    "Beispiel: pirun a 5\n"
    "(schaltet die erste Platte im System nach 5 Minuten Leerlauf ab)\n"
    "\n";

ProgramRun Pirun(const std::vector<std::string>& args, std::optional<std::string> ioports) {
  ProgramOptions options;
  options.Environment["IOPORTS"] = std::move(ioports);
  return RunProgram(BuiltProgram("pirun"), args, options);
}

// A run, cases in one table: the line pirun writes before its answer ("" for the usage text),
// and the writes it logs before the one read (whose port is given; its value is the answer).
struct Case {
  std::vector<std::string> Args;
  std::string Line;
  std::string Writes;
  std::string ReadPort;
};

const Case kCases[] = {
    {{"a", "5"}, "Platte an:  Master (primär); Abschaltzeit: 5 min, ", "out 1F6 A0\nout 1F2 3C\nout 1F7 E3\n", "1F1"},
    {{"d", "0"}, "Platte an:  Slave (sekundär); Abschaltzeit: AUS, ", "out 176 B0\nout 172 00\nout 177 E3\n", "171"},
    {{"a", "21"}, "Platte an:  Master (primär); Abschaltzeit: 21 min, ", "out 1F6 A0\nout 1F2 FC\nout 1F7 E3\n", "1F1"},
    {{"a", "22"}, "Platte an:  Master (primär); Abschaltzeit: 21 min, ", "out 1F6 A0\nout 1F2 FC\nout 1F7 E3\n", "1F1"},
    {{"a", "99"}, "Platte an:  Master (primär); Abschaltzeit: 21 min, ", "out 1F6 A0\nout 1F2 FC\nout 1F7 E3\n", "1F1"},
    {{"a", "123"}, "Platte an:  Master (primär); Abschaltzeit: 12 min, ", "out 1F6 A0\nout 1F2 90\nout 1F7 E3\n", "1F1"},
    {{"a", "x"}, "Platte an:  Master (primär); Abschaltzeit: AUS, ", "out 1F6 A0\nout 1F2 00\nout 1F7 E3\n", "1F1"},
    // Position 3 is the terminator of "a:", position 4 the first character of the time.
    {{"a:", "5"}, "Platte an:  Master (primär); Abschaltzeit: 5 min, ", "out 1F6 A0\nout 1F2 3C\nout 1F7 E3\n", "1F1"},
    {{"a:", "15"}, "Platte an:  Master (primär); Abschaltzeit: 1 min, ", "out 1F6 A0\nout 1F2 0C\nout 1F7 E3\n", "1F1"},
    {{"a:15"}, "Platte an:  Master (primär); Abschaltzeit: 15 min, ", "out 1F6 A0\nout 1F2 B4\nout 1F7 E3\n", "1F1"},
    {{"b", "20"}, "Platte an:  Slave (primär); Abschaltzeit: 20 min, ", "out 1F6 B0\nout 1F2 F0\nout 1F7 E3\n", "1F1"},
    {{"c", "1"}, "Platte an:  Master (sekundär); Abschaltzeit: 1 min, ", "out 176 A0\nout 172 0C\nout 177 E3\n", "171"},
    {{"ab", "7"}, "Platte an:  Master (primär); Abschaltzeit: 7 min, ", "out 1F6 A0\nout 1F2 54\nout 1F7 E3\n", "1F1"},
    {{"a", "05"}, "Platte an:  Master (primär); Abschaltzeit: 5 min, ", "out 1F6 A0\nout 1F2 3C\nout 1F7 E3\n", "1F1"},
    // A one-digit tens place with no ones digit after it: the digit alone.
    {{"a", "3x"}, "Platte an:  Master (primär); Abschaltzeit: 3 min, ", "out 1F6 A0\nout 1F2 24\nout 1F7 E3\n", "1F1"},
    // No time given: the argument text ends before positions 3 and 4, which hold no digit.
    {{"c"}, "Platte an:  Master (sekundär); Abschaltzeit: AUS, ", "out 176 A0\nout 172 00\nout 177 E3\n", "171"},
    {{"a5"}, "Platte an:  Master (primär); Abschaltzeit: AUS, ", "out 1F6 A0\nout 1F2 00\nout 1F7 E3\n", "1F1"},
    // The number of arguments is not tested; one argument with a blank reads like two.
    {{"d", "4", "extra"}, "Platte an:  Slave (sekundär); Abschaltzeit: 4 min, ", "out 176 B0\nout 172 30\nout 177 E3\n", "171"},
    {{"b 9"}, "Platte an:  Slave (primär); Abschaltzeit: 9 min, ", "out 1F6 B0\nout 1F2 6C\nout 1F7 E3\n", "1F1"},
    // The usage text, and not one port touched.
    {{"A", "5"}, "", "", ""},
    {{}, "", "", ""},
    {{"e", "5"}, "", "", ""},
    {{"", "a", "5"}, "", "", ""},
    {{"1", "5"}, "", "", ""},
};

std::string Describe(const std::vector<std::string>& args) {
  std::string text = "pirun";
  for (const auto& arg : args) text += " '" + arg + "'";
  return text;
}

TEST(PirunSimulated, EveryCaseWithEveryAnswer) {
  const struct {
    std::optional<std::string> Ioports;
    std::string Read;  // what the simulation answers
    std::string_view End;
    int ExitCode;
  } answers[] = {
      {"simulate:D0", "D0", "OK\n", 0},
      {"simulate:d0", "D0", "OK\n", 0},
      {"simulate", "FF", "ERROR\n", 1},
      {"simulate:00", "00", "ERROR\n", 1},
      {"simulate:50", "50", "ERROR\n", 1},
      {"simulate:D1", "D1", "ERROR\n", 1},
  };
  for (const auto& c : kCases) {
    for (const auto& answer : answers) {
      SCOPED_TRACE(Describe(c.Args) + " with IOPORTS=" + *answer.Ioports);
      const ProgramRun run = Pirun(c.Args, answer.Ioports);
      if (c.Line.empty()) {
        EXPECT_EQ(run.Stdout, kUsage);
        EXPECT_EQ(run.Stderr, "");
        EXPECT_EQ(run.ExitCode, 255);
      } else {
        EXPECT_EQ(run.Stdout, "\n" + c.Line + std::string(answer.End));
        EXPECT_EQ(run.Stderr, c.Writes + "in " + c.ReadPort + " " + answer.Read + "\n");
        EXPECT_EQ(run.ExitCode, answer.ExitCode);
      }
    }
  }
}

// The read comes after the line is on standard output, the writes before it: both streams into
// one pipe show the order in which they happened.
TEST(PirunSimulated, TheLineIsOutBeforeTheErrorRegisterIsRead) {
  ProgramOptions options;
  options.Environment["IOPORTS"] = "simulate:D0";
  const ProgramRun run = RunProgram("/bin/sh", {"-c", "exec \"$0\" \"$@\" 2>&1", BuiltProgram("pirun").string(), "b", "12"},
                                   options);
  EXPECT_EQ(run.Stdout,
            "\nout 1F6 B0\nout 1F2 90\nout 1F7 E3\nPlatte an:  Slave (primär); Abschaltzeit: 12 min, in 1F1 D0\nOK\n");
}

// A setting that is not understood must not fall back to the real ports.
TEST(PirunNoAccess, AnUnknownSettingTouchesNoPortAndSaysWhy) {
  const ProgramRun run = Pirun({"c", "10"}, "simulate:D");
  EXPECT_EQ(run.Stdout, "\nPlatte an:  Master (sekundär); Abschaltzeit: 10 min, ERROR\n");
  EXPECT_EQ(run.Stderr,
            "pirun: IOPORTS=simulate:D is not understood (unset: the real ports; simulate or simulate:XX: the "
            "simulation answering XX), so no port is touched\n");
  EXPECT_EQ(run.ExitCode, 1);
}

// The real ports, run without the privilege they need (as nobody when the test is root), so
// that no hardware of the test machine is ever touched.
TEST(PirunNoAccess, WithoutPrivilegeTheLineEndsWithErrorAndStderrSaysWhy) {
  const std::string program = BuiltProgram("pirun").string();
  ProgramOptions options;
  options.Environment["IOPORTS"] = std::nullopt;
  const ProgramRun run =
      ::geteuid() == 0
          ? RunProgram("/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", program, "a", "5"},
                       options)
          : RunProgram(program, {"a", "5"}, options);
  EXPECT_EQ(run.Stdout, "\nPlatte an:  Master (primär); Abschaltzeit: 5 min, ERROR\n");
  // One line: what was tried, why it failed, and the way to try the tool out without hardware.
  EXPECT_TRUE(run.Stderr.starts_with("pirun: no access to the I/O ports 1F0h-1F7h (")) << run.Stderr;
  EXPECT_NE(run.Stderr.find("/dev/port: "), std::string::npos) << run.Stderr;
  EXPECT_NE(run.Stderr.find("; IOPORTS=simulate "), std::string::npos) << run.Stderr;
  EXPECT_EQ(run.Stderr.find('\n'), run.Stderr.size() - 1) << run.Stderr;
  EXPECT_EQ(run.ExitCode, 1);
}

}  // namespace

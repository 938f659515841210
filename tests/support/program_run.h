// Running a built program or a system tool as a user would: arguments, environment, working
// folder and standard input given; exit code and both outputs captured; bounded by a timeout.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int ExitCode = -1;  // -1 when it did not end by itself (signal or timeout)
  bool TimedOut = false;
  std::string Stdout;
  std::string Stderr;
};

struct ProgramOptions {
  std::vector<std::string> Args;  // Args[0] is the program: a path, or a name looked up on PATH
  // Variables to set (a value) or to remove (nullopt); everything else is inherited.
  std::map<std::string, std::optional<std::string>> Environment;
  std::filesystem::path WorkingDirectory;  // empty: the test's own
  std::string Stdin;                       // written to a pipe that is then closed
  std::chrono::milliseconds Timeout{std::chrono::seconds(60)};
};

ProgramRun RunProgram(const ProgramOptions& options);

// The same with the program and its arguments apart; options.Args is replaced.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      ProgramOptions options = {});

// A system tool that must succeed (mkfs.fat, mcopy, ...); the test fails with its output if not.
std::string RunTool(const std::vector<std::string>& args);

// A shell command line for a fixture (pipelines such as printf ... | sfdisk); must succeed.
void Shell(const std::string& command);

// The build's programs folder (QV_BIN_DIR, set by ctest) and a program in it.
std::filesystem::path BinDir();
std::filesystem::path BuiltProgram(const std::string& name);

}  // namespace testing_support

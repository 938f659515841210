// Running a built program as a user would, and the files it leaves, for tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int ExitCode = -1;
  std::string Stdout;
  std::string Stderr;
};

struct RunOptions {
  std::map<std::string, std::optional<std::string>> Environment;  // nullopt unsets the variable
  std::string Stdin;                                             // piped; end of input follows
  std::filesystem::path WorkingDirectory;                        // empty: the test's own
};

// Runs the program with the arguments, without a shell.
RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const RunOptions& options = {});

// A built program of the suite (from QV_BIN_DIR).
std::filesystem::path BuiltProgram(const std::string& name);

// A shell command line for the test's fixtures (real tools such as sfdisk, mkfs.fat, mcopy);
// fails the test when it does not exit 0.
void Shell(const std::string& command);

// A new empty folder, removed again when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// Bytes [offset, offset + size) of a file.
std::vector<uint8_t> ReadRange(const std::filesystem::path& file, uint64_t offset, std::size_t size);

}  // namespace testing_support

// Files and folders for test fixtures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A new empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Overwrites bytes of a file in place from offset on; the rest of the file stays as it is.
void PatchBytes(const std::filesystem::path& path, uint64_t offset, const std::vector<uint8_t>& bytes);

// Bytes [offset, offset + size) of a file; fewer where the file ends first.
std::vector<uint8_t> ReadRange(const std::filesystem::path& path, uint64_t offset, std::size_t size);

}  // namespace testing_support

// Diskette images for the tarnof tests: made by mkfs.fat in a folder of their own, read back as
// bytes, and their FAT12 layout worked out from the BPB independently of the boot code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnof_test {

inline constexpr std::size_t kSector = 512;
inline constexpr std::size_t kBlock = 448;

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

// The build's programs (QV_BIN_DIR).
std::filesystem::path BinDir();
std::filesystem::path TarnofProgram();
std::filesystem::path DataFilePath();

// Block n (0 to 3) of the built TARNOF.DAT.
std::vector<uint8_t> DataFileBlock(int n);

// A FAT12 diskette image of that many KiB, made by mkfs.fat (extra arguments before the name).
std::filesystem::path MakeFloppy(const std::filesystem::path& path, int kib,
                                 const std::vector<std::string>& mkfs_args = {});

// The first 512 bytes of an image.
std::vector<uint8_t> BootSector(const std::filesystem::path& image);

// Where things lie on a FAT12 diskette, from its BPB, counted with the hidden sectors.
struct FatLayout {
  uint32_t RootStart = 0;
  uint32_t RootSectors = 0;
  uint32_t DataStart = 0;
};
FatLayout LayoutOf(const std::vector<uint8_t>& boot_sector);

}  // namespace tarnof_test

// Diskette images for the tarnof tests: made by mkfs.fat in a folder of their own, read back as
// bytes, and their FAT12 layout worked out from the BPB independently of the boot code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace tarnof_test {

inline constexpr std::size_t kSector = 512;
inline constexpr std::size_t kBlock = 448;

using testing_support::BinDir;
using testing_support::ProgramOptions;
using testing_support::ProgramRun;
using testing_support::ReadBytes;
using testing_support::RunProgram;
using testing_support::RunTool;
using testing_support::TempFolder;
using testing_support::WriteBytes;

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

/*
 * Makes diskette images with mkfs.fat, reads files back as bytes and computes from a boot sector
 * where the root directory and the data area begin.
 */
#include "tests/tools/tarnof/floppy_image.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>


namespace tarnof_test {

std::filesystem::path TarnofProgram() { return BinDir() / "tarnof"; }
std::filesystem::path DataFilePath() { return BinDir() / "TARNOF.DAT"; }

std::vector<uint8_t> DataFileBlock(int n) {
  const auto data = ReadBytes(DataFilePath());
  // Block 3, for example, covers bytes 1344 to 1791; the file must hold at least (n + 1) * 448
  // bytes.
  const auto begin = data.begin() + static_cast<std::ptrdiff_t>(n * kBlock);
  return {begin, begin + static_cast<std::ptrdiff_t>(kBlock)};
}

std::filesystem::path MakeFloppy(const std::filesystem::path& path, int kib, const std::vector<std::string>& mkfs_args) {
  std::vector<std::string> args{"mkfs.fat"};
  args.insert(args.end(), mkfs_args.begin(), mkfs_args.end());
  args.insert(args.end(), {"-C", path.string(), std::to_string(kib)});
  RunTool(args);
  return path;
}

std::vector<uint8_t> BootSector(const std::filesystem::path& image) {
  auto bytes = ReadBytes(image);
  bytes.resize(kSector);
  return bytes;
}

FatLayout LayoutOf(const std::vector<uint8_t>& sector) {
  const auto word = [&](std::size_t at) { return uint32_t{sector[at]} | uint32_t{sector[at + 1]} << 8; };
  const uint32_t hidden = word(0x1C) | word(0x1E) << 16;
  const uint32_t bytes_per_sector = word(0x0B);
  FatLayout layout;
  layout.RootStart = hidden + word(0x0E) + sector[0x10] * word(0x16);
  // Each root entry takes 32 bytes, and a partly filled sector counts as a whole one: 224 entries
  // give 7168 bytes, or 14 sectors of 512.
  layout.RootSectors = (word(0x11) * 32 + bytes_per_sector - 1) / bytes_per_sector;
  layout.DataStart = layout.RootStart + layout.RootSectors;
  return layout;
}

}  // namespace tarnof_test

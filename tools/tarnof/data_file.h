// TARNOF.DAT: four boot code blocks of 448 bytes, raw, one after the other. Each block is what
// becomes bytes 64 to 511 of a diskette boot sector.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/tarnof/command_line.h"

namespace tarnof {

inline constexpr std::string_view kDataFileName = "TARNOF.DAT";
inline constexpr std::size_t kBlockSize = 448;
inline constexpr std::size_t kBlockOffsetInSector = 64;

using BootCodeBlock = std::array<uint8_t, kBlockSize>;

// The first TARNOF.DAT in the current folder, then in the folders of the PATH value in their
// order (an empty entry is the current folder). Folders of that name do not count.
std::optional<std::filesystem::path> FindDataFile(std::string_view path_variable);

enum class BlockReadResult {
  Ok,
  NotOpened,  // the file could not be opened for reading
  TooShort,   // the file ends before the block does; nothing of it is used
};

struct BlockRead {
  BlockReadResult Result = BlockReadResult::NotOpened;
  BootCodeBlock Block{};
  std::string Detail;  // why, for a line on stderr
};

// The block of that variant, read from its offset (variant x 448).
BlockRead ReadBootCodeBlock(const std::filesystem::path& file, Variant variant);

}  // namespace tarnof

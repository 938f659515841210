// Sector image files: exactly the 512 raw bytes of one sector, no header, any name.
#pragma once

#include <filesystem>

#include "disk/bios_disk.h"

namespace disk {

enum class SectorImageResult {
  Ok,
  WrongSize,    // the file could not be opened, or is not exactly 512 bytes
  AccessError,  // created or opened, but the transfer stopped short
};

// Whether a file of that name can be opened for reading and writing.
bool SectorImageExists(const std::filesystem::path& path);

// Create (or cut to 0 bytes) and write the sector in one write.
SectorImageResult WriteSectorImage(const std::filesystem::path& path, ConstSectorBytes sector);

// Read a file of exactly 512 bytes into the sector; on any failure the sector is as it was.
SectorImageResult ReadSectorImage(const std::filesystem::path& path, SectorBytes sector);

}  // namespace disk

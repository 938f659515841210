// The contract of the BIOS disk services (interrupt 13h) that the whole suite relies on: drive
// parameters (08h), and one-sector read (02h) and write (03h) by drive number and C/H/S.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "disk/bios_status.h"
#include "disk/chs.h"

namespace disk {

inline constexpr std::size_t kSectorSize = 512;
using SectorBytes = std::span<uint8_t, kSectorSize>;
using ConstSectorBytes = std::span<const uint8_t, kSectorSize>;

inline constexpr uint8_t kFirstFloppy = 0x00;
inline constexpr uint8_t kFirstHardDisk = 0x80;

// What function 08h reports.
struct DriveParameters {
  uint8_t DriveCount = 0;  // drives of the kind asked for (floppies for 00h-7Fh, hard disks for 80h-FFh)
  DiskGeometry Geometry;   // of the drive asked for; all zero when it does not exist
};

class BiosDiskServices {
 public:
  virtual ~BiosDiskServices() = default;

  // Function 08h.
  virtual DriveParameters GetDriveParameters(uint8_t drive) = 0;

  // Function 02h: read one sector; a failed read leaves the buffer as it was.
  virtual BiosStatus ReadSector(uint8_t drive, ChsAddress chs, SectorBytes buffer) = 0;

  // Function 03h: write one sector; Success only once the medium holds it.
  virtual BiosStatus WriteSector(uint8_t drive, ChsAddress chs, ConstSectorBytes buffer) = 0;
};

inline constexpr int kBiosRead = 0x02;
inline constexpr int kBiosWrite = 0x03;

// The command-line tools' run-time routine: (function, drive, head, cylinder, sector, count,
// buffer) in, AH out. Only function 02h and 03h with a count of 1 are served; anything else
// answers InvalidCommand.
uint8_t BiosDisk(BiosDiskServices& bios, int function, uint8_t drive, uint8_t head, uint16_t cylinder,
                 uint8_t sector, int count, uint8_t* buffer);

}  // namespace disk

/*
 * Turns a call made of loose numbers into one typed sector read or write and returns the status as
 * a byte. Count and pointer are checked first, because the fixed-size span built from them checks
 * neither.
 */
#include "disk/bios_disk.h"

namespace disk {

uint8_t BiosDisk(BiosDiskServices& bios, int function, uint8_t drive, uint8_t head, uint16_t cylinder,
                 uint8_t sector, int count, uint8_t* buffer) {
  if (count != 1 || buffer == nullptr) return StatusByte(BiosStatus::InvalidCommand);
  const ChsAddress chs{.Cylinder = cylinder, .Head = head, .Sector = sector};
  const SectorBytes bytes(buffer, kSectorSize);
  switch (function) {
    case kBiosRead:
      return StatusByte(bios.ReadSector(drive, chs, bytes));
    case kBiosWrite:
      return StatusByte(bios.WriteSector(drive, chs, bytes));
    default:
      return StatusByte(BiosStatus::InvalidCommand);
  }
}

}  // namespace disk

// C/H/S addresses and drive geometry, and the three-byte packed form that partition entries and
// the BIOS registers use.
#pragma once

#include <cstdint>

namespace disk {

struct ChsAddress {
  uint16_t Cylinder = 0;  // from 0; only 0 to 1023 reach the BIOS
  uint8_t Head = 0;       // from 0
  uint8_t Sector = 1;     // from 1

  friend bool operator==(const ChsAddress&, const ChsAddress&) = default;
};

// Highest values, not counts: a 1.44 MB floppy is 79/1/18.
struct DiskGeometry {
  uint16_t MaxCylinder = 0;
  uint8_t MaxHead = 0;
  uint8_t SectorsPerTrack = 0;  // also the highest sector number

  friend bool operator==(const DiskGeometry&, const DiskGeometry&) = default;
};

// Packed form: byte 0 = head; byte 1 = sector in bits 0-5, cylinder bits 8-9 in bits 6-7;
// byte 2 = cylinder bits 0-7. A sector of 0 stays 0.
struct PackedChs {
  uint8_t Head;
  uint8_t SectorAndCylinderHigh;
  uint8_t CylinderLow;
};

constexpr ChsAddress UnpackChs(PackedChs packed) {
  return ChsAddress{
      .Cylinder = static_cast<uint16_t>((packed.SectorAndCylinderHigh >> 6) * 256 + packed.CylinderLow),
      .Head = packed.Head,
      .Sector = static_cast<uint8_t>(packed.SectorAndCylinderHigh & 0x3F),
  };
}

// Cylinder bits above 9 and sector bits above 5 do not fit the packed form and are dropped.
constexpr PackedChs PackChs(ChsAddress chs) {
  return PackedChs{
      .Head = chs.Head,
      .SectorAndCylinderHigh = static_cast<uint8_t>((chs.Sector & 0x3F) | (((chs.Cylinder >> 8) & 0x03) << 6)),
      .CylinderLow = static_cast<uint8_t>(chs.Cylinder & 0xFF),
  };
}

}  // namespace disk

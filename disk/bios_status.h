// Status bytes of the BIOS disk services (the value the BIOS leaves in AH); 0 is success.
#pragma once

#include <cstdint>

namespace disk {

enum class BiosStatus : uint8_t {
  Success = 0x00,
  InvalidCommand = 0x01,
  WriteProtected = 0x03,
  SectorNotFound = 0x04,
  NotReady = 0x80,  // timeout: the drive did not answer, no medium
};

constexpr uint8_t StatusByte(BiosStatus status) { return static_cast<uint8_t>(status); }

}  // namespace disk

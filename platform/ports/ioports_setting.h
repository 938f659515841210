// The IOPORTS environment variable: the machine's own ports, or the simulation and its answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ports {

inline constexpr uint8_t kFloatingBus = 0xFF;

struct IoportsSetting {
  bool Simulate = false;
  uint8_t Answer = kFloatingBus;  // what every read of the simulation gives
};

// Unset (null): the real ports. "simulate": the simulation answering FFh, as a bus with nothing
// on it does. "simulate:XX" (two hexadecimal digits): answering XX. Anything else: nullopt.
std::optional<IoportsSetting> ParseIoportsSetting(const char* value);

}  // namespace ports

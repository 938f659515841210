// A channel that only pretends: every access becomes one log line, every read gives one answer.
#pragma once

#include "platform/ports/channel_ports.h"

namespace ports {

class SimulatedPorts final : public ChannelPorts {
 public:
  SimulatedPorts(uint16_t base, uint8_t answer, AccessLog log);

  bool Out(uint16_t port, uint8_t value) override;
  std::optional<uint8_t> In(uint16_t port) override;

 private:
  uint8_t answer_;
  AccessLog log_;
};

// "out 1F6 A0", "in 1F1 D0": port and value in upper-case hexadecimal.
std::string AccessLine(std::string_view direction, uint16_t port, uint8_t value);

}  // namespace ports

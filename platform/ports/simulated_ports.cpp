/*
 * Answers each read inside the channel with one fixed byte and only logs writes, so a written
 * value does not come back.
 */
#include "platform/ports/simulated_ports.h"

#include <cstdio>

namespace ports {

std::string AccessLine(std::string_view direction, uint16_t port, uint8_t value) {
  char numbers[16];
  // The value is padded to two digits and the port is not: " 1F6 0A".
  std::snprintf(numbers, sizeof numbers, " %X %02X", static_cast<unsigned>(port), static_cast<unsigned>(value));
  return std::string(direction) + numbers;
}

SimulatedPorts::SimulatedPorts(uint16_t base, uint8_t answer, AccessLog log)
    : ChannelPorts(base), answer_(answer), log_(std::move(log)) {}

bool SimulatedPorts::Out(uint16_t port, uint8_t value) {
  if (!Covers(port)) return RefuseOutside(port);
  // Calling an empty std::function would throw, so no log simply means no line.
  if (log_) log_(AccessLine("out", port, value));
  return true;
}

std::optional<uint8_t> SimulatedPorts::In(uint16_t port) {
  if (!Covers(port)) {
    RefuseOutside(port);
    return std::nullopt;
  }
  if (log_) log_(AccessLine("in", port, answer_));
  return answer_;
}

}  // namespace ports

/*
 * Builds the texts that name a port or a channel and records a refused port as the channel's
 * problem.
 */
#include "platform/ports/channel_ports.h"

#include <cstdio>

namespace ports {

std::string ChannelName(uint16_t base) {
  char name[24];
  // The base counts as one of the eight: 170h gives "170h-177h".
  std::snprintf(name, sizeof name, "%Xh-%Xh", static_cast<unsigned>(base),
                static_cast<unsigned>(base + kChannelPortCount - 1));
  return name;
}

bool ChannelPorts::RefuseOutside(uint16_t port) {
  char name[16];
  std::snprintf(name, sizeof name, "%Xh", static_cast<unsigned>(port));
  SetProblem(std::string("port ") + name + " is outside the channel " + ChannelName(base_));
  return false;
}

}  // namespace ports

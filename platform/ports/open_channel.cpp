/*
 * Decides from the IOPORTS text whether a channel gets the simulation, the real ports or no
 * access.
 */
#include "platform/ports/channel_ports.h"
#include "platform/ports/ioports_setting.h"
#include "platform/ports/machine_ports.h"
#include "platform/ports/simulated_ports.h"

namespace ports {

OpenedChannel OpenChannel(uint16_t base, const char* ioports, AccessLog log) {
  const auto setting = ParseIoportsSetting(ioports);
  if (!setting) {
    // ioports cannot be null here, since null parses as the real ports, so building a string from
    // it is valid.
    return {nullptr, "IOPORTS=" + std::string(ioports) +
                         " is not understood (unset: the real ports; simulate or simulate:XX: the "
                         "simulation answering XX), so no port is touched"};
  }
  if (setting->Simulate) return {std::make_unique<SimulatedPorts>(base, setting->Answer, std::move(log)), {}};
  return OpenMachinePorts(base);
}

}  // namespace ports

// The machine's own ports of one channel: granted to the process with ioperm on x86, or reached
// through /dev/port. Both need root (the CAP_SYS_RAWIO capability).
#pragma once

#include <filesystem>

#include "platform/ports/channel_ports.h"

namespace ports {

// The ports as offsets of a device file that maps the I/O space, one byte per port (/dev/port).
class DevPortPorts final : public ChannelPorts {
 public:
  // The file opened for reading and writing; null Ports and the reason when it cannot be, with
  // errno left as open set it.
  static OpenedChannel Open(uint16_t base, const std::filesystem::path& device);
  ~DevPortPorts() override;

  bool Out(uint16_t port, uint8_t value) override;
  std::optional<uint8_t> In(uint16_t port) override;

 private:
  DevPortPorts(uint16_t base, int fd, std::string device);
  int fd_;
  std::string device_;
};

// The real ports of the channel at base: ioperm where the processor has I/O instructions and
// the kernel grants them, /dev/port otherwise.
OpenedChannel OpenMachinePorts(uint16_t base);

}  // namespace ports

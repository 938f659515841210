// The eight I/O ports of one ATA channel (base to base + 7), as a program on Linux reaches them:
// the machine's own ports, or a simulation that touches no hardware.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ports {

inline constexpr uint16_t kPrimaryBase = 0x1F0;
inline constexpr uint16_t kSecondaryBase = 0x170;
inline constexpr uint16_t kChannelPortCount = 8;

// Byte access to the ports of one channel. A port outside the channel is never touched.
class ChannelPorts {
 public:
  explicit ChannelPorts(uint16_t base) : base_(base) {}
  virtual ~ChannelPorts() = default;
  ChannelPorts(const ChannelPorts&) = delete;
  ChannelPorts& operator=(const ChannelPorts&) = delete;

  uint16_t Base() const { return base_; }
  bool Covers(uint16_t port) const { return port >= base_ && port - base_ < kChannelPortCount; }

  // Write one byte; false when nothing was written (a port outside the channel, or the system
  // refused the access; Problem() then says why).
  virtual bool Out(uint16_t port, uint8_t value) = 0;

  // Read one byte; nullopt when nothing was read, as for Out.
  virtual std::optional<uint8_t> In(uint16_t port) = 0;

  // Why the last access failed, for one line on stderr; empty when it did not.
  const std::string& Problem() const { return problem_; }

 protected:
  void SetProblem(std::string problem) { problem_ = std::move(problem); }
  // Notes that port lies outside the channel; false, for Out to return.
  bool RefuseOutside(uint16_t port);

 private:
  uint16_t base_;
  std::string problem_;
};

// "1F0h-1F7h", the channel's ports as the messages name them.
std::string ChannelName(uint16_t base);

// Receives one line per access of the simulation ("out 1F6 A0", "in 1F1 D0", no line break);
// the program decides where it goes.
using AccessLog = std::function<void(std::string_view line)>;

struct OpenedChannel {
  std::unique_ptr<ChannelPorts> Ports;  // null: no access to the channel
  std::string Problem;                  // then: why, and what to do about it
};

// Access to the channel at base as the IOPORTS setting asks for it (ioports null: the variable is
// unset, the machine's own ports; "simulate" or "simulate:XX": the simulation, logging to log).
// A setting of any other form touches no hardware and gives no access.
OpenedChannel OpenChannel(uint16_t base, const char* ioports, AccessLog log);

}  // namespace ports

/*
 * Gives byte access to a channel's real ports by one of two routes. On x86 ioperm is tried first,
 * and /dev/port follows if that fails; when both fail, their reasons are joined into one message.
 * Either way the object holds the access it was given and returns it when destroyed, and it checks
 * each port against the channel before touching it.
 */
#include "platform/ports/machine_ports.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define QV_HAS_IOPERM 1
#endif

namespace ports {
namespace {

std::string Reason(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

#ifdef QV_HAS_IOPERM
// The process may use in and out on exactly the channel's eight ports; any other port faults.
class IopermPorts final : public ChannelPorts {
 public:
  // Asks for no permission itself: ioperm must have succeeded for this base before, as in
  // OpenMachinePorts. The destructor takes the permission back.
  explicit IopermPorts(uint16_t base) : ChannelPorts(base) {}
  ~IopermPorts() override { ::ioperm(Base(), kChannelPortCount, 0); }

  bool Out(uint16_t port, uint8_t value) override {
    if (!Covers(port)) return RefuseOutside(port);
    ::outb(value, port);
    return true;
  }

  std::optional<uint8_t> In(uint16_t port) override {
    if (!Covers(port)) {
      RefuseOutside(port);
      return std::nullopt;
    }
    return ::inb(port);
  }
};
#endif

}  // namespace

OpenedChannel DevPortPorts::Open(uint16_t base, const std::filesystem::path& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    // Building the message may change errno, which OpenMachinePorts still reads after this
    // returns, so it is saved and put back.
    const int error = errno;
    OpenedChannel failed{nullptr, Reason(device.string(), error)};
    errno = error;
    return failed;
  }
  // The constructor is private, so make_unique could not call it. The new object takes over fd and
  // closes it.
  return {std::unique_ptr<ChannelPorts>(new DevPortPorts(base, fd, device.string())), {}};
}

DevPortPorts::DevPortPorts(uint16_t base, int fd, std::string device)
    : ChannelPorts(base), fd_(fd), device_(std::move(device)) {}

DevPortPorts::~DevPortPorts() { ::close(fd_); }

bool DevPortPorts::Out(uint16_t port, uint8_t value) {
  if (!Covers(port)) return RefuseOutside(port);
  ssize_t written;
  do {
    // The port number is the file offset, so port 1F6h is the byte at 1F6h; no separate seek is
    // needed.
    written = ::pwrite(fd_, &value, 1, port);
  } while (written < 0 && errno == EINTR);
  if (written == 1) return true;
  // A write of 0 bytes sets no errno, so EIO stands in for it.
  SetProblem(Reason(device_, written < 0 ? errno : EIO));
  return false;
}

std::optional<uint8_t> DevPortPorts::In(uint16_t port) {
  if (!Covers(port)) {
    RefuseOutside(port);
    return std::nullopt;
  }
  uint8_t value = 0;
  ssize_t got;
  do {
    got = ::pread(fd_, &value, 1, port);
  } while (got < 0 && errno == EINTR);
  if (got == 1) return value;
  SetProblem(Reason(device_, got < 0 ? errno : EIO));
  return std::nullopt;
}

OpenedChannel OpenMachinePorts(uint16_t base) {
  std::string reasons;
  bool refused = false;  // by permission, not for want of the mechanism
#ifdef QV_HAS_IOPERM
  if (::ioperm(base, kChannelPortCount, 1) == 0) return {std::make_unique<IopermPorts>(base), {}};
  // errno is read before Reason builds strings that could change it. EPERM means the mechanism
  // exists but was denied, which selects the advice about root below.
  refused = errno == EPERM;
  reasons = Reason("ioperm", errno) + "; ";
#endif
  OpenedChannel dev_port = DevPortPorts::Open(base, "/dev/port");
  if (dev_port.Ports) return dev_port;
  // This relies on Open leaving errno as open set it; no other call may come between.
  refused = refused || errno == EACCES || errno == EPERM;
  return {nullptr, "no access to the I/O ports " + ChannelName(base) + " (" + reasons + dev_port.Problem + "): " +
                       (refused ? "this needs root (the CAP_SYS_RAWIO capability)"
                                : "this system lets no program reach them") +
                       "; IOPORTS=simulate shows what would be sent, without touching the hardware"};
}

}  // namespace ports

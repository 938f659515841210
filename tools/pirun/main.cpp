// pirun: sets the standby timer of one of the four IDE disks by issuing the IDLE command (E3h)
// through the controller's ports, and says whether the disk took it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/ports/channel_ports.h"
#include "tools/pirun/command_line.h"
#include "tools/pirun/texts.h"

namespace {

// The result shows in the text; the exit code repeats it for scripts.
constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 255;

constexpr uint16_t kErrorRegister = 1;
constexpr uint16_t kSectorCount = 2;
constexpr uint16_t kDriveHead = 6;
constexpr uint16_t kCommand = 7;
constexpr uint8_t kIdle = 0xE3;
constexpr uint8_t kAccepted = 0xD0;

void Explain(const std::string& line) {
  console::Flush();
  std::fprintf(stderr, "pirun: %s\n", line.c_str());
}

void PrintLine(const pirun::Disk& disk, int minutes) {
  console::Print(disk.LineStart);
  if (minutes == 0) {
    console::Print(pirun::texts::kTimerOff);
  } else {
    console::Print(std::to_string(minutes));
    console::Print(pirun::texts::kMinutesEnd);
  }
}

int Run(const std::vector<std::string_view>& args) {
  console::Print(pirun::texts::kRunStart);
  const std::string text = pirun::ArgumentText(args);
  const auto disk = pirun::SelectDisk(text);
  if (!disk) {
    console::Print(pirun::texts::kUsage);
    return kExitUsage;
  }
  const int minutes = pirun::Minutes(text);

  auto channel = ports::OpenChannel(disk->Base, std::getenv("IOPORTS"), [](std::string_view access) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(access.size()), access.data());
  });
  if (!channel.Ports) {
    PrintLine(*disk, minutes);
    console::Print(pirun::texts::kError);
    Explain(channel.Problem);
    return kExitError;
  }

  // No wait and no look at the status between the writes: the drive gets them back to back.
  ports::ChannelPorts& ports = *channel.Ports;
  const bool written = ports.Out(disk->Base + kDriveHead, disk->DriveHead) &&
                       ports.Out(disk->Base + kSectorCount, pirun::StandbyTimerValue(minutes)) &&
                       ports.Out(disk->Base + kCommand, kIdle);
  PrintLine(*disk, minutes);
  if (!written) {
    console::Print(pirun::texts::kError);
    Explain(ports.Problem());
    return kExitError;
  }
  console::Flush();
  const auto answer = ports.In(disk->Base + kErrorRegister);
  if (answer == kAccepted) {
    console::Print(pirun::texts::kOk);
    return kExitOk;
  }
  console::Print(pirun::texts::kError);
  if (!answer) Explain(ports.Problem());
  return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return Run(args);
}

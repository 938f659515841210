// A PC booted in QEMU (software emulation, no display) for the boot code tests: the text screen
// is read from the VGA memory through the monitor, keys are typed through it, the guest reports
// on the debug console (port E9h) and ends QEMU through isa-debug-exit (port F4h), which makes
// QEMU exit with (value x 2) + 1.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnof_test {

struct QemuConfig {
  std::filesystem::path Floppy;                   // drive A:, booted first
  std::optional<std::filesystem::path> HardDisk;  // drive 80h
  std::filesystem::path Folder;                   // for the socket, the logs and screen dumps
  std::string BootOrder = "a";                    // QEMU's letters: a diskette, c hard disk
};

class QemuMachine {
 public:
  explicit QemuMachine(QemuConfig config);
  ~QemuMachine();
  QemuMachine(const QemuMachine&) = delete;
  QemuMachine& operator=(const QemuMachine&) = delete;

  // One monitor command; its answer without the echo and the prompt.
  std::string Monitor(const std::string& command);

  // The 80 x 25 text screen at B8000h, one UTF-8 line per row, trailing blanks cut.
  std::vector<std::string> Screen();
  std::string ScreenText();  // the rows joined with line breaks

  // Until the screen shows the text at least `times` times; false when the time ran out.
  bool WaitForScreen(const std::string& text, int times = 1,
                     std::chrono::milliseconds timeout = std::chrono::seconds(60));

  // Until the guest CPU sits in HLT, as the BIOS does while it waits for a key.
  bool WaitForHalt(std::chrono::milliseconds timeout = std::chrono::seconds(60));

  // A key by its monitor name ("ret", "spc", "a").
  void SendKey(const std::string& key);

  // QEMU's exit code once it has ended; nullopt when it had not ended in time (it is then
  // stopped).
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(60));

  // What the guest wrote to port E9h so far.
  std::string DebugConsole() const;
  // QEMU's own standard output and error, for failure messages.
  std::string Log() const;

 private:
  void ConnectMonitor();
  std::string ReadToPrompt();
  void Stop();

  QemuConfig config_;
  pid_t pid_ = -1;
  int monitor_ = -1;
  std::optional<int> exit_code_;
  int screen_dumps_ = 0;
};

}  // namespace tarnof_test

/*
 * Runs a PC in a QEMU child process and steers it through QEMU's text monitor on a Unix socket.
 * The constructor forks QEMU and returns once the monitor has shown its first prompt. After that a
 * command is sent and its answer read up to the next prompt; the screen, halt and key functions
 * are built on this exchange and need QEMU still running. The debug console and QEMU's own
 * messages go to files in the configured folder, which can be read after the exit too.
 */
#include "tests/e2e/tarnof/qemu_machine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "platform/console/cp437.h"

namespace tarnof_test {

namespace {

constexpr std::string_view kPrompt = "(qemu) ";
constexpr auto kPoll = std::chrono::milliseconds(20);

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts occurrences that do not overlap: "aa" is found once in "aaa". The part must not be empty,
// or the search would never move on.
int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

}  // namespace

QemuMachine::QemuMachine(QemuConfig config) : config_(std::move(config)) {
  const std::string socket = (config_.Folder / "monitor.sock").string();
  // With wait=off the guest starts without waiting for a monitor client. A guest write of v to
  // port F4h ends QEMU with exit code 2v+1, so 10h gives 33.
  std::vector<std::string> args{
      "qemu-system-i386", "-machine", "pc", "-accel", "tcg", "-m", "32",
      "-nic", "none", "-display", "none", "-no-reboot", "-serial", "none", "-parallel", "none",
      "-monitor", "unix:" + socket + ",server=on,wait=off",
      "-debugcon", "file:" + (config_.Folder / "debugcon.txt").string(),
      "-device", "isa-debug-exit,iobase=0xf4,iosize=0x04",
      "-drive", "file=" + config_.Floppy.string() + ",if=floppy,index=0,format=raw",
      "-boot", "order=" + config_.BootOrder,
  };
  if (config_.HardDisk) {
    args.insert(args.end(), {"-drive", "file=" + config_.HardDisk->string() + ",if=ide,index=0,format=raw"});
  }
  // The pointers lead into the strings of args, so args must not change from here until the exec.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string log = (config_.Folder / "qemu.log").string();

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // If the exec fails the child ends with 127, which ConnectMonitor notices as an early end.
  if (pid_ == 0) {
    const int null = ::open("/dev/null", O_RDONLY);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(null, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ConnectMonitor();
}

QemuMachine::~QemuMachine() { Stop(); }

void QemuMachine::Stop() {
  if (monitor_ >= 0) ::close(monitor_);
  monitor_ = -1;
  // A set exit_code_ means the child has already been reaped; its number may belong to another
  // process by now and must not be signalled. Resetting both members below makes a second call
  // harmless.
  if (pid_ > 0 && !exit_code_) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

void QemuMachine::ConnectMonitor() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (config_.Folder / "monitor.sock").string();
  // The terminating zero must fit too, hence >= and the extra byte in the copy.
  if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    // QEMU creates the socket some time after the fork, so early attempts fail; each one gets a
    // fresh descriptor.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      monitor_ = fd;
      ReadToPrompt();
      return;
    }
    ::close(fd);
    int status = 0;
    // Notices a QEMU that has already ended, instead of trying on for the full 30 seconds.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      throw std::runtime_error("QEMU ended at once: " + Log());
    }
    std::this_thread::sleep_for(kPoll);
  }
  throw std::runtime_error("no QEMU monitor at " + path + ": " + Log());
}

std::string QemuMachine::ReadToPrompt() {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // An answer may arrive in pieces, even with the prompt split between two reads, so the test is
  // on all the text gathered so far. The 30 seconds cover the whole answer, not each read.
  while (text.find(kPrompt) == std::string::npos || !text.ends_with(kPrompt)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("the QEMU monitor did not answer: " + text);
    pollfd fd{monitor_, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(monitor_, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("the QEMU monitor closed: " + text);
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::string QemuMachine::Monitor(const std::string& command) {
  if (monitor_ < 0) throw std::runtime_error("no monitor");
  const std::string line = command + "\n";
  // MSG_NOSIGNAL turns a closed connection into an error here; otherwise SIGPIPE could end the
  // test program.
  if (::send(monitor_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
    throw std::runtime_error("cannot send to the QEMU monitor");
  }
  std::string answer = ReadToPrompt();
  // ReadToPrompt returns only text that ends with the prompt, so the subtraction cannot go below
  // zero.
  answer.resize(answer.size() - kPrompt.size());
  const std::size_t echo_end = answer.find('\n');  // the monitor echoes the command line first
  return echo_end == std::string::npos ? std::string() : answer.substr(echo_end + 1);
}

std::vector<std::string> QemuMachine::Screen() {
  const auto dump = config_.Folder / ("screen" + std::to_string(screen_dumps_++) + ".bin");
  // Colour text memory holds 80 x 25 cells of two bytes, character then attribute: 4000 bytes.
  Monitor("pmemsave 0xb8000 4000 \"" + dump.string() + "\"");
  const std::string cells = ReadText(dump);
  std::filesystem::remove(dump);
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < 25; ++row) {
    std::vector<uint8_t> codes;
    for (std::size_t column = 0; column < 80; ++column) {
      // Row 1, column 2 is cell 82, so its character is at byte 164; the attribute at 165 is
      // skipped.
      const std::size_t at = (row * 80 + column) * 2;
      codes.push_back(at < cells.size() ? static_cast<uint8_t>(cells[at]) : 0);
    }
    std::string text = console::Cp437ToUtf8(codes);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  return rows;
}

std::string QemuMachine::ScreenText() {
  std::string text;
  for (const auto& row : Screen()) text += row + "\n";
  return text;
}

// Counts what is on the screen at one moment, so times = 2 needs both copies visible together. The
// text may span rows, given that each ends in a line feed without trailing blanks. The screen is
// looked at once even with a zero timeout.
bool QemuMachine::WaitForScreen(const std::string& text, int times, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    if (CountOf(ScreenText(), text) >= times) return true;
    std::this_thread::sleep_for(kPoll);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

bool QemuMachine::WaitForHalt(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    if (Monitor("info registers").find("HLT=1") != std::string::npos) return true;
    std::this_thread::sleep_for(kPoll);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

void QemuMachine::SendKey(const std::string& key) { Monitor("sendkey " + key); }

// Returns -1 if a signal ended QEMU. On a timeout QEMU is killed and nullopt returned, so the
// machine cannot be used afterwards. A code once stored is returned again without another wait.
std::optional<int> QemuMachine::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!exit_code_) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      Stop();
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPoll);
  }
  return exit_code_;
}

std::string QemuMachine::DebugConsole() const { return ReadText(config_.Folder / "debugcon.txt"); }

std::string QemuMachine::Log() const { return ReadText(config_.Folder / "qemu.log"); }

}  // namespace tarnof_test

// The first and only process of the test machine: runs /pirun with the real ports once for each
// of its arguments (what follows "--" on the kernel command line; "a,5" runs pirun a 5), frames
// each run's output on the serial console, then powers the machine off.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Say(const std::string& text) {
  [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
}

// The kernel hands init no console when the initramfs has no /dev/console: take the devtmpfs one.
// Output processing goes off, so that the console file holds exactly the bytes pirun wrote.
void OpenConsole() {
  ::mkdir("/dev", 0755);
  ::mount("devtmpfs", "/dev", "devtmpfs", 0, nullptr);
  const int fd = ::open("/dev/console", O_RDWR | O_NOCTTY);
  if (fd < 0) return;
  for (int target : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fd != target) ::dup2(fd, target);
  }
  if (fd > STDERR_FILENO) ::close(fd);
  termios settings{};
  if (::tcgetattr(STDOUT_FILENO, &settings) == 0) {
    settings.c_oflag &= static_cast<tcflag_t>(~OPOST);
    ::tcsetattr(STDOUT_FILENO, TCSANOW, &settings);
  }
}

int RunPirun(const std::vector<std::string>& args) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv;
    std::string name = "/pirun";
    argv.push_back(name.data());
    std::vector<std::string> copies(args);
    for (auto& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    char* env[] = {nullptr};
    ::execve(name.c_str(), argv.data(), env);
    std::fprintf(stderr, "exec /pirun: %s\n", std::strerror(errno));
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::vector<std::string> Split(const std::string& run) {
  std::vector<std::string> args;
  std::size_t start = 0;
  for (std::size_t comma; (comma = run.find(',', start)) != std::string::npos; start = comma + 1) {
    args.push_back(run.substr(start, comma - start));
  }
  args.push_back(run.substr(start));
  return args;
}

int main(int argc, char** argv) {
  OpenConsole();
  for (int i = 1; i < argc; ++i) {
    const auto args = Split(argv[i]);
    std::string command = "== pirun";
    for (const auto& arg : args) command += " " + arg;
    Say(command + "\n");
    Say("== exit " + std::to_string(RunPirun(args)) + "\n");
  }
  Say("== done\n");
  ::tcdrain(STDOUT_FILENO);
  ::sync();
  ::reboot(RB_POWER_OFF);
  return 0;
}

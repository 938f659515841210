/*
 * Starts a program with fork and execvp, hands it its input through a pipe and gathers its two
 * outputs until both are closed or the deadline passes. The child is waited for in either case, so
 * none is left as a zombie. The other run functions only build the options and come down to the
 * same RunProgram.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

namespace testing_support {

namespace {

struct Pipe {
  int Read = -1;
  int Write = -1;
  Pipe() {
    int ends[2];
    // Without O_CLOEXEC the child would keep the write end of its own standard input and never see
    // it end. The copies dup2 makes do not carry the flag.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    Read = ends[0];
    Write = ends[1];
  }
};

// Setting -1 makes a second call harmless; the clean-up after the read loop relies on it.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

ProgramRun RunProgram(const ProgramOptions& options) {
  Pipe in, out, err;
  std::vector<char*> argv;
  // The pointers lead into options.Args, which must stay unchanged until execvp; the list has to
  // end with a null pointer.
  for (const auto& arg : options.Args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // The child leads a process group of its own, so that on a timeout kill(-pid) also reaches the
  // processes it started.
  if (pid == 0) {
    ::dup2(in.Read, STDIN_FILENO);
    ::dup2(out.Write, STDOUT_FILENO);
    ::dup2(err.Write, STDERR_FILENO);
    ::setpgid(0, 0);
    // A PATH set here already counts for the lookup by execvp.
    for (const auto& [name, value] : options.Environment) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    // _exit skips the exit handlers and stream buffers inherited from the test program.
    if (!options.WorkingDirectory.empty() && ::chdir(options.WorkingDirectory.c_str()) != 0) ::_exit(126);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }

  // As long as the parent held a write end open, reading the outputs would never meet their end.
  CloseFd(in.Read);
  CloseFd(out.Write);
  CloseFd(err.Write);
  ::signal(SIGPIPE, SIG_IGN);
  std::size_t written = 0;
  while (written < options.Stdin.size()) {
    const ssize_t n = ::write(in.Write, options.Stdin.data() + written, options.Stdin.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A program that ends without reading its input gives EPIPE here, as SIGPIPE is ignored; the
    // rest of the input is dropped.
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  CloseFd(in.Write);

  ProgramRun run;
  const auto deadline = std::chrono::steady_clock::now() + options.Timeout;
  std::array<pollfd, 2> fds{pollfd{out.Read, POLLIN, 0}, pollfd{err.Read, POLLIN, 0}};
  std::array<std::string*, 2> sinks{&run.Stdout, &run.Stderr};
  int open_ends = 2;
  while (open_ends > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.TimedOut = true;
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      break;
    }
    // poll skips entries whose descriptor is -1. When it times out, no revents are set and the
    // next pass finds the deadline reached.
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_ends;
      }
    }
  }
  for (auto& fd : fds) CloseFd(fd.fd);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // After a signal or a timeout, ExitCode keeps its -1.
  if (!run.TimedOut && WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  return run;
}

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      ProgramOptions options) {
  options.Args = {program.string()};
  options.Args.insert(options.Args.end(), args.begin(), args.end());
  return RunProgram(options);
}

std::string RunTool(const std::vector<std::string>& args) {
  ProgramOptions options;
  options.Args = args;
  const ProgramRun run = RunProgram(options);
  std::string command;
  for (const auto& arg : args) command += arg + " ";
  // The failure is only noted: the caller goes on and gets whatever output there was.
  EXPECT_EQ(run.ExitCode, 0) << command << "\n" << run.Stdout << run.Stderr;
  return run.Stdout;
}

void Shell(const std::string& command) { RunTool({"sh", "-c", command}); }

std::filesystem::path BinDir() {
  const char* dir = std::getenv("QV_BIN_DIR");
  if (dir == nullptr) throw std::runtime_error("QV_BIN_DIR is not set: run the tests through ctest");
  return dir;
}

std::filesystem::path BuiltProgram(const std::string& name) { return BinDir() / name; }

}  // namespace testing_support

/*
 * Drives a tmux server through its command line, one RunProgram call for each command. Start has
 * to come first, since keys, clicks and screen captures all address the session "t" it creates.
 * Nothing signals that the program has finished drawing, so WaitFor polls the screen.
 */
#include "tests/support/tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace testing_support {
namespace {

// The process id tells test programs apart, this counter the sessions within one.
std::atomic<int> sessions{0};

}  // namespace

TmuxSession::TmuxSession()
    : socket_("qvtest" + std::to_string(::getpid()) + "-" + std::to_string(sessions.fetch_add(1))) {}

TmuxSession::~TmuxSession() { Run({"kill-server"}); }

ProgramRun TmuxSession::Run(std::vector<std::string> args) {
  // The own socket name and the empty configuration keep the user's tmux server and settings out
  // of the test.
  args.insert(args.begin(), {"tmux", "-u", "-f", "/dev/null", "-L", socket_});
  ProgramOptions options;
  options.Args = std::move(args);
  options.Timeout = std::chrono::seconds(10);
  return RunProgram(options);
}

bool TmuxSession::Start(const std::string& command, int width, int height) {
  const auto started = Run({"new-session", "-d", "-x", std::to_string(width), "-y", std::to_string(height), "-s", "t",
                            command});
  EXPECT_EQ(started.ExitCode, 0) << started.Stderr;
  return started.ExitCode == 0;
}

void TmuxSession::Keys(const std::vector<std::string>& keys) {
  std::vector<std::string> args{"send-keys", "-t", "t"};
  args.insert(args.end(), keys.begin(), keys.end());
  Run(args);
}

// With -l a text such as "Enter" is typed letter by letter rather than taken as a key name.
void TmuxSession::Literal(const std::string& bytes) { Run({"send-keys", "-t", "t", "-l", bytes}); }

std::string TmuxSession::Screen() { return Run({"capture-pane", "-p", "-t", "t"}).Stdout; }

std::string TmuxSession::WaitFor(const std::string& text) {
  std::string screen;
  // 200 tries with pauses of 50 ms wait at least 10 seconds.
  for (int i = 0; i < 200; ++i) {
    screen = Screen();
    if (screen.find(text) != std::string::npos) return screen;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ADD_FAILURE() << "never saw \"" << text << "\" on:\n" << screen;
  return screen;
}

void TmuxSession::Click(int x, int y) {
  // The protocol counts from 1: a click at (4, 2) sends "5;3", with M for the press and m for the
  // release.
  const std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
  Literal("\x1b[<0;" + at + "M");
  Literal("\x1b[<0;" + at + "m");
}

}  // namespace testing_support

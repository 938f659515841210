// A real terminal for tests: a tmux server of its own, keys sent with send-keys, the screen read
// back with capture-pane.
#pragma once

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace testing_support {

class TmuxSession {
 public:
  TmuxSession();
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // A tmux command against this session's own server.
  ProgramRun Run(std::vector<std::string> args);
  // Starts the shell command line in a window of that size; false if tmux would not.
  bool Start(const std::string& command, int width = 80, int height = 25);
  // Key names as send-keys takes them (F10, M-x, Enter ...).
  void Keys(const std::vector<std::string>& keys);
  // Bytes as they stand, such as typed text or a mouse report.
  void Literal(const std::string& bytes);
  std::string Screen();
  // Waits until the screen shows the text; the screen as last seen (a test failure if never).
  std::string WaitFor(const std::string& text);
  // A left click at screen column x, row y (from 0), in the SGR mouse protocol.
  void Click(int x, int y);

 private:
  std::string socket_;
};

}  // namespace testing_support

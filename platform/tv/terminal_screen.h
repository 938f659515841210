// The terminal back end on ncursesw: the 80 x 25 screen in the terminal's top-left corner as
// Unicode, keys and xterm mouse through our own decoder, the terminal restored on exit, on
// SIGTERM and SIGHUP and after a crash signal.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "platform/tv/display.h"

namespace tv {

struct TTerminalOptions {
  int InputFd = 0;
  int OutputFd = 1;
  std::string Term;          // terminfo entry; empty: $TERM, else xterm
  bool HandleSignals = true;  // restore the terminal on SIGTERM, SIGHUP and crash signals
  int EscapeTimeoutMs = 30;  // a lone ESC after this long is the Esc key
};

class TTerminalScreen : public TDisplay {
 public:
  explicit TTerminalScreen(TTerminalOptions options = {});
  ~TTerminalScreen() override;

  TPoint Size() const override { return {80, 25}; }
  void Start() override;
  void Stop() override;
  void Update(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible) override;
  TInputStatus GetEvent(TEvent& event, int timeoutMs) override;
  bool Started() const { return started_; }

 private:
  struct Curses;
  void Resize();
  void Paint(const TScreenBuffer& screen, bool all);
  TTerminalOptions options_;
  std::unique_ptr<Curses> curses_;
  bool started_ = false;
  bool failed_ = false;
  TScreenBuffer shown_;
  bool shownValid_ = false;
  std::string pending_;
  std::deque<TEvent> events_;
  uint8_t held_ = 0;
  TPoint lastMouse_;
  TPoint lastDown_{-1, -1};
  std::chrono::steady_clock::time_point lastDownTime_;
};

// The back end a program uses when it is given none.
std::unique_ptr<TDisplay> MakeTerminalDisplay();

}  // namespace tv

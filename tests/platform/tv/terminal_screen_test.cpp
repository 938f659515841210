// The ncurses back end on a pseudo terminal: a one-cell change sends a few bytes, keys typed on
// the terminal arrive as events, the terminal is given back on Stop.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "platform/tv/terminal_screen.h"

namespace tv {
namespace {

struct Pty {
  int Master = -1;
  int Slave = -1;
  Pty() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&Master, &Slave, nullptr, nullptr, &ws) != 0) ADD_FAILURE() << "openpty";
  }
  ~Pty() {
    if (Master >= 0) close(Master);
    if (Slave >= 0) close(Slave);
  }
  // Everything the program has written so far.
  std::string Drain() {
    std::string out;
    char buf[4096];
    while (true) {
      pollfd p{Master, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) break;
      const ssize_t n = read(Master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
};

TScreenBuffer Pattern() {
  TScreenBuffer s(80, 25);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) s.At(x, y) = TCell{static_cast<uint8_t>(y == 0 ? ' ' : 0xB1), static_cast<uint8_t>(y == 0 ? 0x70 : 0x71)};
  return s;
}

TEST(TerminalScreen, AOneCellChangeSendsAFewBytesNotTheScreen) {
  Pty pty;
  TTerminalScreen screen({.InputFd = pty.Slave, .OutputFd = pty.Slave, .Term = "xterm", .HandleSignals = false});
  screen.Start();
  ASSERT_TRUE(screen.Started());
  pty.Drain();
  TScreenBuffer s = Pattern();
  screen.Update(s, {}, false);
  const std::string full = pty.Drain();
  EXPECT_GT(full.size(), 2000u);
  EXPECT_NE(full.find("\xe2\x96\x92"), std::string::npos);  // ▒ as UTF-8
  s.At(40, 12) = TCell{'A', 0x1E};
  screen.Update(s, {}, false);
  const std::string one = pty.Drain();
  EXPECT_GT(one.size(), 0u);
  EXPECT_LT(one.size(), 64u) << one;  // move, colour, the character, colour back
  EXPECT_NE(one.find('A'), std::string::npos);
  screen.Update(s, {}, false);
  EXPECT_LT(pty.Drain().size(), 10u);  // nothing changed: (almost) nothing sent
  screen.Stop();
  const std::string restore = pty.Drain();
  EXPECT_NE(restore.find("\x1b[?1000l"), std::string::npos);  // mouse reporting off again
}

TEST(TerminalScreen, TypedBytesArriveAsKeyEvents) {
  Pty pty;
  TTerminalScreen screen({.InputFd = pty.Slave, .OutputFd = pty.Slave, .Term = "xterm", .HandleSignals = false});
  screen.Start();
  ASSERT_TRUE(screen.Started());
  const std::string typed = "\x1b[1;3Qx\x1b[<0;5;3M";
  ASSERT_EQ(write(pty.Master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  TEvent e;
  ASSERT_EQ(screen.GetEvent(e, 1000), TInputStatus::Event);
  EXPECT_EQ(e.KeyDown.KeyCode, kbAltF2);
  ASSERT_EQ(screen.GetEvent(e, 1000), TInputStatus::Event);
  EXPECT_EQ(e.KeyDown.KeyCode, KeyOfChar('x'));
  ASSERT_EQ(screen.GetEvent(e, 1000), TInputStatus::Event);
  EXPECT_EQ(e.What, evMouseDown);
  EXPECT_EQ(e.Mouse.Where, (TPoint{4, 2}));
  // The button stays down: with nothing else happening the mouse repeats.
  ASSERT_EQ(screen.GetEvent(e, 1000), TInputStatus::Event);
  EXPECT_EQ(e.What, evMouseAuto);
  const std::string esc = "\x1b";
  ASSERT_EQ(write(pty.Master, esc.data(), 1), 1);
  const std::string release = "\x1b[<0;5;3m";
  ASSERT_EQ(write(pty.Master, release.data(), release.size()), static_cast<ssize_t>(release.size()));
  ASSERT_EQ(screen.GetEvent(e, 1000), TInputStatus::Event);  // ESC before a mouse report stays Esc
  EXPECT_EQ(e.KeyDown.KeyCode, kbEsc);
  ASSERT_EQ(screen.GetEvent(e, 1000), TInputStatus::Event);
  EXPECT_EQ(e.What, evMouseUp);
  screen.Stop();
}

}  // namespace
}  // namespace tv

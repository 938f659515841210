// How long the windowing layer takes to redraw the screen and to handle and show a key, and
// how many bytes a one-cell change sends to a terminal.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/memory_screen.h"
#include "platform/tv/menu.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/status_line.h"
#include "platform/tv/terminal_screen.h"
#include "platform/tv/window.h"

namespace {

using namespace tv;

class Lines : public TScroller {
 public:
  using TScroller::TScroller;
  void Draw() override {
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
      b.MoveChar(0, ' ', GetColor(1), Size.X);
      b.MoveStr(0, "0000:   00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  ................", GetColor(1));
      WriteLine(0, y, Size.X, 1, b);
    }
  }
};

// An editor-like screen: menu bar, status line, a window with a scroll bar and a dialog.
struct Scene {
  TMemoryScreen screen;
  TApplication app;
  TWindow* window;
  TScroller* lines;
  Scene() {
    app.Init(&screen);
    window = app.Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 79, 22), "Disk: 0x80; CHS: 0,0,1", wnNoNumber));
    TScrollBar* bar = window->StandardScrollBar(sbVertical | sbHandleKeyboard);
    lines = window->Insert(std::make_unique<Lines>(TRect(1, 1, 78, 21), nullptr, bar));
    lines->SetLimit(77, 32);
    app.UpdateScreen();
  }
  ~Scene() { app.Done(); }
};

void FullRedraw(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.app.RedrawArea(scene.app.GetExtent());
    scene.app.UpdateScreen();
  }
}
BENCHMARK(FullRedraw);

// PgDn and PgUp in turn: handled by the scroll bar, the scroller redrawn, the screen shown.
void KeyHandledAndDrawn(benchmark::State& state) {
  Scene scene;
  bool down = true;
  for (auto _ : state) {
    TEvent e = TEvent::Key(down ? kbPgDn : kbPgUp);
    down = !down;
    scene.app.HandleEvent(e);
    scene.app.UpdateScreen();
  }
  state.counters["cells/key"] = scene.screen.ChangedCells();
}
BENCHMARK(KeyHandledAndDrawn);

// Bytes sent to a pseudo terminal for a full screen and for one changed cell.
void TerminalOneCellChange(benchmark::State& state) {
  int master = -1, slave = -1;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
    state.SkipWithError("no pseudo terminal");
    return;
  }
  auto drain = [&] {
    std::size_t n = 0;
    char buf[8192];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, 0) > 0) {
      const ssize_t got = read(master, buf, sizeof buf);
      if (got <= 0) break;
      n += static_cast<std::size_t>(got);
    }
    return n;
  };
  {
    TTerminalScreen terminal({.InputFd = slave, .OutputFd = slave, .Term = "xterm", .HandleSignals = false});
    terminal.Start();
    TScreenBuffer screen(80, 25);
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 80; ++x) screen.At(x, y) = TCell{0xB1, 0x71};
    drain();
    terminal.Update(screen, {}, false);
    state.counters["bytes/full"] = static_cast<double>(drain());
    std::size_t bytes = 0, updates = 0;
    uint8_t c = 'A';
    for (auto _ : state) {
      screen.At(40, 12).Char = c = static_cast<uint8_t>(c == 'A' ? 'B' : 'A');
      terminal.Update(screen, {}, false);
      bytes += drain();
      ++updates;
    }
    state.counters["bytes/cell"] = updates ? static_cast<double>(bytes) / static_cast<double>(updates) : 0;
    terminal.Stop();
  }
  close(master);
  close(slave);
}
BENCHMARK(TerminalOneCellChange);

}  // namespace

BENCHMARK_MAIN();

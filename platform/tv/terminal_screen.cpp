/*
 * Shows a cell buffer through curses and turns the bytes typed into the terminal into events.
 * Start saves the terminal modes, opens the curses screen, sets up colour pairs and installs
 * signal handlers; Stop undoes this. Update writes the cells that differ from shown_ and
 * refreshes, while GetEvent polls the input descriptor itself and queues what the decoder returns.
 * The signal handlers share g_restore and g_resized with the class, so these globals describe a
 * single active screen.
 */
#include "platform/tv/terminal_screen.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "platform/console/cp437.h"
#include "platform/tv/terminal_input.h"

namespace tv {
namespace {

constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
constexpr int kAutoRepeatMs = 80;
constexpr int kDoubleClickMs = 400;

// What a signal handler needs to give the terminal back; only async-signal-safe calls use it.
struct RestoreState {
  // Set in Start once the fields below are filled, and cleared before a restore, so the terminal
  // is given back at most once per Start.
  volatile sig_atomic_t Active = 0;
  int InFd = 0;
  int OutFd = 1;
  termios Saved{};
  bool HaveSaved = false;
  // Built ahead in Start because a terminfo lookup or string building is not allowed in a signal
  // handler.
  char Text[256] = {};
  std::size_t Length = 0;
};
RestoreState g_restore;
volatile sig_atomic_t g_resized = 0;

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[sizeof(kFatalSignals) / sizeof(kFatalSignals[0])];
struct sigaction g_previousWinch;

void RestoreTerminal() {
  if (!g_restore.Active) return;
  g_restore.Active = 0;
  ssize_t ignored = write(g_restore.OutFd, g_restore.Text, g_restore.Length);
  (void)ignored;
  if (g_restore.HaveSaved) tcsetattr(g_restore.InFd, TCSANOW, &g_restore.Saved);
}

void OnFatalSignal(int sig) {
  RestoreTerminal();
  // The default action is put back and the signal raised again, so the process still ends by that
  // signal and its parent sees the true cause.
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnResize(int) { g_resized = 1; }

void AppendCap(std::string& out, const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s && s != reinterpret_cast<char*>(-1)) out += s;
}

// PC colour numbers (blue = 1, red = 4) to curses ones (red = 1, blue = 4).
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

struct TTerminalScreen::Curses {
  SCREEN* Screen = nullptr;
  FILE* Out = nullptr;
  FILE* In = nullptr;
  bool BrightColors = false;  // 16 foreground colours; else bright ones are bold
  bool Colors = false;

  // With bright colours 0x1F gives 1 + 1 * 16 + 15 = 32. Without them the intensity bit is dropped
  // and 0x1F gives 1 * 8 + 7 = 15. Pair 0 is the default pair of curses, which init_pair does not
  // set, so white on black (7) takes pair 0 and black on black (0) moves to pair 7.
  short PairOf(uint8_t attr) const {
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    if (BrightColors) return static_cast<short>(1 + bg * 16 + fg);
    const int index = bg * 8 + (fg & 7);
    return static_cast<short>(index == 7 ? 0 : index == 0 ? 7 : index);
  }
};

TTerminalScreen::TTerminalScreen(TTerminalOptions options) : options_(std::move(options)), shown_(80, 25) {}

TTerminalScreen::~TTerminalScreen() { Stop(); }

void TTerminalScreen::Start() {
  if (started_ || failed_) return;
  // Cells are shown as Unicode; the terminal is taken to speak UTF-8.
  setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");

  curses_ = std::make_unique<Curses>();
  g_restore.InFd = options_.InputFd;
  g_restore.OutFd = options_.OutputFd;
  // The modes are read before newterm and raw change them; Stop and the signal handler put them
  // back.
  g_restore.HaveSaved = tcgetattr(options_.InputFd, &g_restore.Saved) == 0;
  // The streams get duplicates, so closing them leaves the caller's descriptors open.
  curses_->Out = fdopen(dup(options_.OutputFd), "w");
  curses_->In = fdopen(dup(options_.InputFd), "r");
  std::string term = options_.Term;
  if (term.empty() && std::getenv("TERM")) term = std::getenv("TERM");
  if (term.empty()) term = "xterm";
  if (curses_->Out && curses_->In) {
    curses_->Screen = newterm(term.c_str(), curses_->Out, curses_->In);
    if (!curses_->Screen) curses_->Screen = newterm("xterm", curses_->Out, curses_->In);
  }
  if (!curses_->Screen) {
    if (curses_->Out) fclose(curses_->Out);
    if (curses_->In) fclose(curses_->In);
    curses_.reset();
    failed_ = true;
    return;
  }
  set_term(curses_->Screen);
  raw();
  noecho();
  nonl();
  // Keys are left undecoded by curses, as GetEvent reads the descriptor directly and runs its own
  // decoder.
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  curs_set(0);
  leaveok(stdscr, TRUE);
  if (has_colors()) {
    start_color();
    curses_->Colors = true;
    curses_->BrightColors = COLORS >= 16 && COLOR_PAIRS >= 129;
    if (curses_->BrightColors) {
      // The pair number must follow PairOf, whose top value is 128. Foreground 9 (bright blue)
      // becomes 4 + 8 = 12 in curses numbering.
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg)
          init_pair(static_cast<short>(1 + bg * 16 + fg), static_cast<short>(kCursesColor[fg & 7] + (fg & 8)),
                    kCursesColor[bg]);
    } else {
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 8; ++fg) {
          const short pair = curses_->PairOf(static_cast<uint8_t>(bg * 16 + fg));
          if (pair != 0) init_pair(pair, kCursesColor[fg], kCursesColor[bg]);
        }
    }
  }
  std::string restore = kMouseOff;
  AppendCap(restore, "sgr0");
  AppendCap(restore, "cnorm");
  AppendCap(restore, "rmcup");
  g_restore.Length = std::min(restore.size(), sizeof(g_restore.Text));
  std::memcpy(g_restore.Text, restore.data(), g_restore.Length);

  refresh();
  fflush(curses_->Out);
  ssize_t ignored = write(options_.OutputFd, kMouseOn, sizeof(kMouseOn) - 1);
  (void)ignored;
  // Active goes on before the handlers are installed, so a signal caught by them finds the restore
  // text ready.
  g_restore.Active = 1;
  if (options_.HandleSignals) {
    struct sigaction sa{};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &sa, &g_previous[i]);
    struct sigaction winch{};
    winch.sa_handler = OnResize;
    sigemptyset(&winch.sa_mask);
    sigaction(SIGWINCH, &winch, &g_previousWinch);
  }
  started_ = true;
  shownValid_ = false;
  Resize();
}

void TTerminalScreen::Stop() {
  if (!started_) return;
  started_ = false;
  if (options_.HandleSignals) {
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &g_previous[i], nullptr);
    sigaction(SIGWINCH, &g_previousWinch, nullptr);
  }
  g_restore.Active = 0;
  set_term(curses_->Screen);
  ssize_t ignored = write(options_.OutputFd, kMouseOff, sizeof(kMouseOff) - 1);
  (void)ignored;
  curs_set(1);
  endwin();
  fflush(curses_->Out);
  // The screen is deleted before its streams are closed, and the saved modes are set last, after
  // endwin has made its own changes.
  delscreen(curses_->Screen);
  fclose(curses_->Out);
  fclose(curses_->In);
  curses_.reset();
  if (g_restore.HaveSaved) tcsetattr(options_.InputFd, TCSANOW, &g_restore.Saved);
}

void TTerminalScreen::Resize() {
  // Cleared before the size is read, so a resize that arrives meanwhile sets it again and is
  // handled next time.
  g_resized = 0;
  winsize ws{};
  if (ioctl(options_.OutputFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resizeterm(ws.ws_row, ws.ws_col);
  clearok(curscr, TRUE);
  if (shownValid_) Paint(shown_, true);
}

void TTerminalScreen::Paint(const TScreenBuffer& screen, bool all) {
  const int rows = std::min(screen.Height(), LINES);
  const int cols = std::min(screen.Width(), COLS);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      const TCell& cell = screen.At(x, y);
      if (!all && shownValid_ && shown_.At(x, y) == cell) continue;
      wchar_t text[2] = {static_cast<wchar_t>(console::Cp437ToUnicode(cell.Char)), 0};
      attr_t attr = A_NORMAL;
      short pair = 0;
      if (curses_->Colors) {
        pair = curses_->PairOf(cell.Attr);
        if (!curses_->BrightColors && (cell.Attr & 0x08)) attr |= A_BOLD;
      } else if ((cell.Attr >> 4) > (cell.Attr & 0x0F)) {
        // Without colours a cell is reversed when its background number is larger: 0x70 compares 7
        // with 0 and is reversed, 0x1F compares 1 with 15 and is not.
        attr |= A_REVERSE;
      }
      cchar_t cc;
      setcchar(&cc, text, attr, pair, nullptr);
      mvadd_wch(y, x, &cc);
    }
  }
}

void TTerminalScreen::Update(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible) {
  if (!started_) return;
  set_term(curses_->Screen);
  if (g_resized) Resize();
  // Paint reads shown_ at the same coordinates as screen, so both must have the same size first.
  if (screen.Width() != shown_.Width() || screen.Height() != shown_.Height()) {
    shown_ = TScreenBuffer(screen.Width(), screen.Height());
    shownValid_ = false;
  }
  Paint(screen, false);
  shown_ = screen;
  shownValid_ = true;
  if (cursorVisible && cursor.Y < LINES && cursor.X < COLS) {
    leaveok(stdscr, FALSE);
    move(cursor.Y, cursor.X);
    curs_set(1);
  } else {
    curs_set(0);
    leaveok(stdscr, TRUE);
  }
  refresh();
}

TInputStatus TTerminalScreen::GetEvent(TEvent& event, int timeoutMs) {
  if (!started_) return TInputStatus::Ended;
  while (events_.empty()) {
    if (g_resized) {
      set_term(curses_->Screen);
      Resize();
      refresh();
    }
    // Bytes are first decoded without final, so a split sequence stays in pending_ until more
    // arrives or the wait runs out.
    TDecodedInput decoded = DecodeTerminalInput(pending_, false);
    pending_.erase(0, decoded.Consumed);
    for (const TEvent& e : decoded.Events) events_.push_back(e);
    if (!events_.empty()) break;
    pollfd p{options_.InputFd, POLLIN, 0};
    // An unfinished sequence comes first with its short wait. With a button held, a timeout of 500
    // becomes 80, which paces the auto events; otherwise the caller's timeout stands.
    const int wait = !pending_.empty() ? options_.EscapeTimeoutMs : held_ ? std::min(timeoutMs, kAutoRepeatMs) : timeoutMs;
    const int ready = poll(&p, 1, wait);
    if (ready < 0) {
      // A signal such as SIGWINCH ends poll early; going round again picks up g_resized.
      if (errno == EINTR) continue;
      return TInputStatus::Ended;
    }
    if (ready == 0) {
      if (!pending_.empty()) {
        decoded = DecodeTerminalInput(pending_, true);
        pending_.erase(0, decoded.Consumed);
        for (const TEvent& e : decoded.Events) events_.push_back(e);
        continue;
      }
      if (held_) {
        event = TEvent::MouseAt(evMouseAuto, lastMouse_, held_);
        return TInputStatus::Event;
      }
      return TInputStatus::Timeout;
    }
    // Bytes still readable after a hangup are read first; the end is reported when none are left.
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL) && !(p.revents & POLLIN)) return TInputStatus::Ended;
    char buf[4096];
    const ssize_t n = read(options_.InputFd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return TInputStatus::Ended;
    pending_.append(buf, static_cast<std::size_t>(n));
  }
  event = events_.front();
  events_.pop_front();
  if (event.What & evMouse) {
    lastMouse_ = event.Mouse.Where;
    if (event.What == evMouseDown) {
      const auto now = std::chrono::steady_clock::now();
      event.Mouse.DoubleClick = event.Mouse.Where == lastDown_ &&
                                now - lastDownTime_ < std::chrono::milliseconds(kDoubleClickMs);
      // After a double click the place is set off screen, so three quick presses on one cell give
      // single, double, single.
      lastDown_ = event.Mouse.DoubleClick ? TPoint{-1, -1} : event.Mouse.Where;
      lastDownTime_ = now;
      held_ = event.Mouse.Buttons;
    } else if (event.What == evMouseUp) {
      held_ = 0;
    } else if (event.What == evMouseMove) {
      held_ = event.Mouse.Buttons;
    }
  }
  return TInputStatus::Event;
}

std::unique_ptr<TDisplay> MakeTerminalDisplay() { return std::make_unique<TTerminalScreen>(); }

}  // namespace tv

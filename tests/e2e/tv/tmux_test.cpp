// The windowing layer in a real terminal: the test program under tmux at 80 x 25, real keys
// and a mouse click sent with send-keys, the screen read back with capture-pane.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/program_run.h"

namespace {

using testing_support::RunProgram;

class Tmux {
 public:
  Tmux() : socket_("qvtv" + std::to_string(getpid())) {}
  ~Tmux() { Run({"kill-server"}); }

  testing_support::ProgramRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"tmux", "-u", "-f", "/dev/null", "-L", socket_});
    testing_support::ProgramOptions o;
    o.Args = args;
    o.Timeout = std::chrono::seconds(10);
    return RunProgram(o);
  }
  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args{"send-keys", "-t", "t"};
    args.insert(args.end(), keys.begin(), keys.end());
    Run(args);
  }
  // Bytes as they stand, such as a mouse report.
  void Literal(const std::string& bytes) { Run({"send-keys", "-t", "t", "-l", bytes}); }
  std::string Screen() { return Run({"capture-pane", "-p", "-t", "t"}).Stdout; }
  // Waits until the screen shows the text; the screen as last seen.
  std::string WaitFor(const std::string& text) {
    std::string s;
    for (int i = 0; i < 200; ++i) {
      s = Screen();
      if (s.find(text) != std::string::npos) return s;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "never saw \"" << text << "\" on:\n" << s;
    return s;
  }
  void Click(int x, int y) {
    const std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
    Literal("\x1b[<0;" + at + "M");
    Literal("\x1b[<0;" + at + "m");
  }

 private:
  std::string socket_;
};

TEST(TmuxEndToEnd, MenusKeysDialogsAndMouseInARealTerminal) {
  Tmux tmux;
  const std::string program = testing_support::BuiltProgram("tv_demo").string();
  const auto started = tmux.Run({"new-session", "-d", "-x", "80", "-y", "25", "-s", "t",
                                 "printf 'vorher\\n'; '" + program + "'; echo \"ende $?\"; sleep 30"});
  ASSERT_EQ(started.ExitCode, 0) << started.Stderr;

  std::string s = tmux.WaitFor("Ergebnis: -");
  EXPECT_NE(s.find("  Datei    Über..."), std::string::npos) << s;
  EXPECT_NE(s.find("Alt-X Programm Beenden  Alt-F2 Öffnen"), std::string::npos) << s;
  EXPECT_NE(s.find("╔═[■]"), std::string::npos) << s;

  tmux.Keys({"F10", "Down"});  // F10 selects the bar, Down drops the menu
  s = tmux.WaitFor("│ Öffnen ...        Alt-F2 │");
  EXPECT_NE(s.find("│ Programm beenden   Alt-X │"), std::string::npos) << s;
  tmux.Keys({"Escape"});
  tmux.Keys({"Escape"});
  tmux.Keys({"M-d"});  // Alt+letter opens the menu again, Enter takes its first entry
  tmux.WaitFor("│ Öffnen ...        Alt-F2 │");
  tmux.Keys({"Enter"});
  s = tmux.WaitFor("Disk Auswahl");
  EXPECT_NE(s.find("(•) 0x00 (Floppy)"), std::string::npos) << s;
  tmux.Keys({"Down"});
  tmux.WaitFor("(•) 0x80 (Platte)");
  tmux.Keys({"Tab"});
  tmux.Literal("abc");
  tmux.Keys({"Enter"});
  tmux.WaitFor("Ergebnis: 10 1 abc");

  tmux.Keys({"M-F2"});  // Alt+F2 arrives as ESC [1;3Q
  tmux.WaitFor("Disk Auswahl");
  tmux.Keys({"Escape"});
  tmux.WaitFor("Ergebnis: 11 0");

  tmux.Keys({"M-F2"});
  s = tmux.WaitFor("Disk Auswahl");
  tmux.Click(51, 13);  // the "Ok" button (the dialog stands one row below the menu bar)
  tmux.WaitFor("Ergebnis: 10 0");

  tmux.Keys({"PageDown"});  // the window's scroll bar takes the page keys
  s = tmux.WaitFor("Zeile 13");

  tmux.Keys({"M-x"});
  s = tmux.WaitFor("ende 0");
  EXPECT_NE(s.find("vorher"), std::string::npos) << s;  // the shell's screen is back
  EXPECT_EQ(s.find("Ergebnis"), std::string::npos) << s;
}

}  // namespace

// The windowing layer in a real terminal: the test program under tmux at 80 x 25, real keys
// and a mouse click sent with send-keys, the screen read back with capture-pane.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

namespace {

TEST(TmuxEndToEnd, MenusKeysDialogsAndMouseInARealTerminal) {
  testing_support::TmuxSession tmux;
  const std::string program = testing_support::BuiltProgram("tv_demo").string();
  ASSERT_TRUE(tmux.Start("printf 'vorher\\n'; '" + program + "'; echo \"ende $?\"; sleep 30"));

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

// Menu bar, drop-down menus and status line: hot keys, key bindings, keyboard and mouse, and
// disabled commands drawn disabled with inert keys.
#include <gtest/gtest.h>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/memory_screen.h"
#include "tests/platform/tv/test_app.h"

namespace tv {
namespace {

using testing::EditorLikeApp;

struct MenuTest : ::testing::Test {
  TMemoryScreen screen;
  EditorLikeApp app;
  void SetUp() override { app.Init(&screen); }
  void TearDown() override { app.Done(); }
  std::string Rows(int from, int to, int width) { return screen.Text(TRect(0, from, width, to)); }
};

TEST_F(MenuTest, BarAndStatusLineShowDisabledItemsInTheirColour) {
  app.UpdateScreen();
  EXPECT_EQ(screen.Row(0), "  Disk  Sektor    Über...                                                       ");
  EXPECT_EQ(screen.Row(24), " Alt-X Programm Beenden  F5 Vorhergehender Sektor  F6 Nächster Sektor           ");
  EXPECT_EQ(screen.Attr(2, 0), 0x74);   // the hot key D
  EXPECT_EQ(screen.Attr(3, 0), 0x70);
  EXPECT_EQ(screen.Attr(1, 24), 0x74);  // Alt-X is enabled: its key in the shortcut colour
  EXPECT_EQ(screen.Attr(26, 24), 0x78); // F5 is disabled
  EXPECT_EQ(screen.Attr(40, 24), 0x78);
}

TEST_F(MenuTest, AltLetterDropsDownAMenuAndALetterChoosesInIt) {
  std::string box;
  uint8_t closeAttr = 0, openAttr = 0;
  screen.Key(kbAltD).Check([&] {
    box = Rows(1, 7, 30);
    openAttr = screen.Attr(3, 2);
    closeAttr = screen.Attr(3, 3);
  });
  screen.Type("ö");
  app.Run();
  EXPECT_EQ(box,
            "┌──────────────────────────┐▒▒\n"
            "│ Öffnen ...        Alt-F2 │▒▒\n"
            "│ Schließen         Alt-F3 │▒▒\n"
            "├──────────────────────────┤▒▒\n"
            "│ Programm beenden   Alt-X │▒▒\n"
            "└──────────────────────────┘▒▒\n");
  EXPECT_EQ(openAttr, 0x20);   // the first entry is selected
  EXPECT_EQ(closeAttr, 0x78);  // no window: "Schließen" is disabled
  EXPECT_EQ(app.Commands, (std::vector<uint16_t>{testing::cmOpenDisk}));
}

TEST_F(MenuTest, F10ThenArrowsAndEnter) {
  std::string bar, dropped;
  screen.Key(kbF10).Check([&] { bar = screen.Row(1); });
  screen.Key(kbRight).Key(kbDown).Check([&] { dropped = Rows(1, 2, 30); });
  screen.Key(kbEsc).Key(kbRight).Key(kbEnter);  // the bar's own entry issues its command
  screen.Key(kbF10).Key(kbDown).Key(kbUp).Key(kbEnter);  // up from the first entry: the last one
  app.Run();
  EXPECT_EQ(bar.substr(0, 30), "▒▒▒▒▒▒▒▒▒▒");  // F10 highlights without dropping down
  EXPECT_EQ(dropped, "▒▒▒▒▒▒┌────────────────────┐▒▒\n");
  // "Programm beenden" ended Run; Über came first
  EXPECT_EQ(app.Commands, (std::vector<uint16_t>{testing::cmAbout}));
}

TEST_F(MenuTest, DisabledEntriesCanBeSeenButNotChosen) {
  screen.Key(kbAltS).Key(kbEnter).Key(kbEsc).Key(kbEsc);  // Speichern is disabled: Enter does nothing
  screen.Keys({kbAltF4, kbF5, kbF6, kbAltC});   // nor do the keys
  screen.Check([&] { TView::EnableCommands(testing::DiskCommands); });
  screen.Keys({kbAltF4, kbF5, kbF6, kbAltC});
  screen.Key(kbAltS).Key(kbEnter);
  app.Run();
  EXPECT_EQ(app.Commands, (std::vector<uint16_t>{testing::cmSaveSector, testing::cmPrevSector, testing::cmNextSector,
                                                 testing::cmCopySector, testing::cmSaveSector}));
}

TEST_F(MenuTest, StatusLineRedrawsWhenCommandsChange) {
  uint8_t before = 0, after = 0;
  screen.Check([&] { before = screen.Attr(26, 24); });
  screen.Check([&] { TView::EnableCommands(testing::DiskCommands); });
  screen.Key(kbNoKey).Check([&] { after = screen.Attr(26, 24); });
  app.Run();
  EXPECT_EQ(before, 0x78);
  EXPECT_EQ(after, 0x74);
}

TEST_F(MenuTest, MouseOnBarMenuAndStatusLine) {
  screen.Click(20, 0);  // the bar's Über entry
  screen.Click(3, 0).Click(5, 2);  // Disk, then Öffnen in its box
  screen.Click(3, 0).Click(60, 12);  // a click beside the box closes the menu
  screen.Click(30, 24);  // F5: disabled
  screen.Check([&] { TView::EnableCommands(testing::DiskCommands); });
  screen.Click(30, 24).Click(55, 24);
  app.Run();
  EXPECT_EQ(app.Commands, (std::vector<uint16_t>{testing::cmAbout, testing::cmOpenDisk, testing::cmPrevSector,
                                                 testing::cmNextSector}));
}

TEST_F(MenuTest, AltWithANonAsciiHotKey) {
  screen.Key(0x009A, kbAltShift);  // Alt and Ü, as a terminal sends ESC Ü
  app.Run();
  EXPECT_EQ(app.Commands, (std::vector<uint16_t>{testing::cmAbout}));
}

TEST_F(MenuTest, MenusAreOutOfReachWhileADialogIsModal) {
  TDialog d(TRect(20, 5, 50, 12), "Hinweis");
  d.Insert(std::make_unique<TButton>(TRect(10, 3, 20, 5), "~O~k", cmOK, bfDefault));
  std::string row1;
  uint16_t result = 0;
  screen.Check([&] { result = app.Desktop->ExecView(&d); });
  screen.Key(kbAltD).Check([&] { row1 = screen.Row(1); }).Key(kbEnter);
  app.Run();
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(row1.substr(0, 60), "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  EXPECT_TRUE(app.Commands.empty());
}

TEST(StatusLine, DefinitionsFollowTheHelpContextOfTheTopView) {
  struct App : TApplication {
    void InitStatusLine() override {
      TRect r = GetExtent();
      r.A.Y = r.B.Y - 1;
      StatusLine = Insert(std::make_unique<TStatusLine>(
          r, NewStatusDef(0, 9, NewStatusKey("~F1~ Hilfe", kbF1, cmHelp),
                          NewStatusDef(10, 0xFFFF, NewStatusKey("~Esc~ Abbruch", kbEsc, cmCancel)))));
    }
    void HandleEvent(TEvent& e) override {
      TApplication::HandleEvent(e);
      if (e.What == evCommand && e.Message.Command == 300) {
        ClearEvent(e);
        Desktop->ExecView(Dialog);
      }
    }
    TView* Dialog = nullptr;
  } app;
  TMemoryScreen screen;
  app.Init(&screen);
  TDialog d(TRect(20, 5, 50, 12), "Hinweis");
  d.HelpCtx = 10;
  app.Dialog = &d;
  std::string inDialog, outside;
  screen.Event(TEvent::Command(300));
  screen.Check([&] { inDialog = screen.Text(TRect(0, 24, 12, 25)); }).Key(kbEsc);
  screen.Check([&] { outside = screen.Text(TRect(0, 24, 12, 25)); });
  app.Run();
  app.Done();
  EXPECT_EQ(inDialog, " Esc Abbruch\n");
  EXPECT_EQ(outside, " F1 Hilfe   \n");
}

}  // namespace
}  // namespace tv

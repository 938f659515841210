// Dialogs and their controls on the in-memory screen: how each way of closing ends ExecView,
// default buttons, hot keys, static text wrapping, input line editing, radio buttons, nested
// modal dialogs.
#include <gtest/gtest.h>

#include <functional>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/memory_screen.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

// The disk selection of a sector editor: radio buttons, a text, Ok (default) and Abbruch.
std::unique_ptr<TDialog> DiskSelection() {
  // 40 columns by 12 rows, placed relative to the desktop. The controls' rectangles count from the
  // dialog's own corner, so a control at 25,7 starts at screen column 23 + 25 = 48 and row 5 + 7 +
  // 1 = 13.
  auto d = std::make_unique<TDialog>(TRect(23, 5, 63, 17), "Disk Auswahl");
  // The order of insertion is the Tab order the tests rely on: radio buttons, Ok, Abbruch, with
  // the static text passed over. The dialog opens on the radio buttons. The last three entries
  // have no text but can still be chosen.
  d->Insert(std::make_unique<TRadioButtons>(
      TRect(2, 3, 24, 10),
      NewSItem("0x00 (Floppy)", NewSItem("0x80 (Platte)", NewSItem("0x81 (Platte)", NewSItem("", NewSItem("", NewSItem(""))))))));
  d->Insert(std::make_unique<TStaticText>(TRect(2, 2, 8, 3), "Disks:"));
  d->Insert(std::make_unique<TButton>(TRect(25, 7, 38, 9), "~O~k", cmOK, bfDefault));
  d->Insert(std::make_unique<TButton>(TRect(25, 9, 38, 11), "~A~bbruch", cmCancel, bfNormal));
  return d;
}

// Reads the first slot of the record, so the radio buttons must be inserted before any other
// control that has data.
uint16_t Selected(TDialog& d) {
  TDataRecord rec(1);
  d.GetData(rec);
  return std::get<uint16_t>(rec[0]);
}

TEST(Dialog, DrawsFrameTitleControlsAndButtonShadows) {
  TMemoryScreen screen;
  auto d = DiskSelection();
  std::string shown;
  uint8_t frame = 0, button = 0, shadow = 0;
  // The lambda is queued like a key and runs when ExecOnScreen reaches it, while the dialog is
  // still on the screen. The variables it fills are therefore compared after the run.
  screen.Check([&] {
    shown = screen.Text(TRect(23, 6, 65, 18));  // the desktop starts at row 1
    frame = screen.Attr(24, 6);
    button = screen.Attr(50, 13);
    // Column 63 is the first one right of the dialog, which ends at 63 exclusive.
    shadow = screen.Attr(63, 11);
  });
  // No closing key is queued; the dialog ends with cmCancel when the input runs out.
  ExecOnScreen(screen, d.get());
  EXPECT_EQ(shown,
            "╔═[■]════════ Disk Auswahl ════════════╗▒▒\n"
            "║                                      ║▒▒\n"
            "║ Disks:                               ║▒▒\n"
            "║  (•) 0x00 (Floppy)                   ║▒▒\n"
            "║  ( ) 0x80 (Platte)                   ║▒▒\n"
            "║  ( ) 0x81 (Platte)                   ║▒▒\n"
            "║  ( )                                 ║▒▒\n"
            "║  ( )                        Ok     ▄ ║▒▒\n"
            "║  ( )                    ▀▀▀▀▀▀▀▀▀▀▀▀ ║▒▒\n"
            "║                          Abbruch   ▄ ║▒▒\n"
            "║                         ▀▀▀▀▀▀▀▀▀▀▀▀ ║▒▒\n"
            "╚══════════════════════════════════════╝▒▒\n");
  EXPECT_EQ(frame, 0x7F);   // active frame: white on grey
  EXPECT_EQ(button, 0x2B);  // the default button: green
  EXPECT_EQ(shadow, 0x08);  // the dialog's shadow
}

TEST(Dialog, EachWayOfClosingGivesItsCommand) {
  const struct {
    const char* Name;
    // Queues the input before the dialog runs. The close icon at 26,6 is column 3 of the dialog's
    // top row, and 52,15 lies in Abbruch: column 52 - 23 = 29, row 15 - 1 - 5 = 9. A press there
    // that is released elsewhere must not count, so the keys after it decide and give cmOK.
    std::function<void(TMemoryScreen&)> Script;
    uint16_t Result;
  } cases[] = {
      {"Esc", [](TMemoryScreen& s) { s.Key(kbEsc); }, cmCancel},
      {"close icon", [](TMemoryScreen& s) { s.Click(26, 6); }, cmCancel},
      {"Enter: the default button", [](TMemoryScreen& s) { s.Key(kbEnter); }, cmOK},
      {"Alt and hot key", [](TMemoryScreen& s) { s.Key(kbAltA); }, cmCancel},
      {"hot key letter", [](TMemoryScreen& s) { s.Type("a"); }, cmCancel},
      {"click", [](TMemoryScreen& s) { s.Click(52, 15); }, cmCancel},
      {"click released elsewhere", [](TMemoryScreen& s) { s.MouseDown(52, 15).MouseMove(10, 10).MouseUp(10, 10).Keys({kbTab, kbEnter}); }, cmOK},
      {"Tab to Abbruch, then Enter", [](TMemoryScreen& s) { s.Keys({kbTab, kbTab, kbEnter}); }, cmCancel},
      {"Tab to Ok, then Space", [](TMemoryScreen& s) { s.Keys({kbTab, kbSpace}); }, cmOK},
      {"Shift+Tab wraps to Abbruch", [](TMemoryScreen& s) { s.Keys({kbShiftTab, kbSpace}); }, cmCancel},
      {"input ends", [](TMemoryScreen&) {}, cmCancel},
  };
  for (const auto& c : cases) {
    // A new screen and dialog for each case keep leftover input and a moved focus out of the next
    // one.
    TMemoryScreen screen;
    auto d = DiskSelection();
    c.Script(screen);
    EXPECT_EQ(ExecOnScreen(screen, d.get()), c.Result) << c.Name;
  }
}

TEST(Dialog, QuestionWithNoAsDefaultOpensOnNo) {
  TMemoryScreen screen;
  TDialog d(TRect(23, 7, 58, 15), "Hinweis");
  d.Insert(std::make_unique<TStaticText>(TRect(2, 2, 24, 3), "Sektor wurde geändert!"));
  d.Insert(std::make_unique<TButton>(TRect(6, 5, 16, 7), "~J~a", cmYes, bfNormal));
  // Enter must answer with this button although Ja was inserted before it, because this one
  // carries bfDefault.
  d.Insert(std::make_unique<TButton>(TRect(18, 5, 28, 7), "~N~ein", cmNo, bfDefault));
  screen.Key(kbEnter);
  EXPECT_EQ(ExecOnScreen(screen, &d), cmNo);
  // The same dialog object runs a second time, and the plain letter j presses Ja although Nein is
  // the default.
  screen.Type("j");
  EXPECT_EQ(ExecOnScreen(screen, &d), cmYes);
}

TEST(RadioButtons, ArrowsSpaceMouseAndHotKeysChooseTheIndex) {
  const struct {
    const char* Name;
    // The row of a click gives the index: screen row 11 is dialog row 11 - 1 - 5 = 5, and the
    // buttons start at row 3, so index 2 is chosen. Row 14 gives 5 in the same way, an entry
    // without text.
    std::function<void(TMemoryScreen&)> Script;
    uint16_t Index;
  } cases[] = {
      {"first is chosen at start", [](TMemoryScreen&) {}, 0},
      {"Down", [](TMemoryScreen& s) { s.Key(kbDown); }, 1},
      {"Down Down Up", [](TMemoryScreen& s) { s.Keys({kbDown, kbDown, kbUp}); }, 1},
      {"Up wraps", [](TMemoryScreen& s) { s.Key(kbUp); }, 5},
      {"click on the third", [](TMemoryScreen& s) { s.Click(28, 11); }, 2},
      {"click on an empty row", [](TMemoryScreen& s) { s.Click(28, 14); }, 5},
  };
  for (const auto& c : cases) {
    TMemoryScreen screen;
    auto d = DiskSelection();
    c.Script(screen);
    // Enter goes to the default button and leaves the choice alone, so the index can be read from
    // the closed dialog.
    screen.Key(kbEnter);
    EXPECT_EQ(ExecOnScreen(screen, d.get()), cmOK) << c.Name;
    EXPECT_EQ(Selected(*d), c.Index) << c.Name;
  }
  TMemoryScreen screen;
  TDialog d(TRect(20, 5, 60, 12), "Wahl");
  d.Insert(std::make_unique<TRadioButtons>(TRect(2, 2, 30, 4), NewSItem("~E~rste", NewSItem("~Z~weite"))));
  // The dialog owns the control; the pointer returned is for access and is good while the dialog
  // lives.
  auto* other = d.Insert(std::make_unique<TInputLine>(TRect(2, 5, 20, 6), 10));
  // Takes the focus away from the radio buttons, so that Alt+Z has to find its entry in a control
  // without focus.
  other->Select();
  screen.Key(kbAltZ).Key(kbEnter);
  ExecOnScreen(screen, &d);
  EXPECT_EQ(Selected(d), 1);
  // Values stand in the order in which the controls were inserted: the index first, then the text
  // of the input line. The index is written as uint16_t because a plain 0 would be an int.
  TDataRecord set{uint16_t{0}, std::string("x")};
  d.SetData(set);
  EXPECT_EQ(Selected(d), 0);
}

TEST(StaticText, BreaksAfterTheLastWholeWordThatFits) {
  const struct {
    const char* Text;
    // Counted in characters. With 20, "Verändern Sie diese" takes 19, so "Werte" starts the next
    // line. Spaces at a break are dropped, while those inside a line and at the end of a text that
    // fits are kept. A word longer than the width is cut, as "abcdefghij" at 4 into abcd, efgh and
    // ij.
    int Width;
    std::vector<std::string> Lines;
  } cases[] = {
      {"Keine Partitionen gefunden! ", 28, {"Keine Partitionen gefunden! "}},
      {"  Löschen von Eintrag #", 23, {"  Löschen von Eintrag #"}},
      {"1 * 0x06 FAT16                    0/1/1   1023/15/63", 35, {"1 * 0x06 FAT16", "0/1/1   1023/15/63"}},
      {"Verändern Sie diese Werte nur, wenn", 20, {"Verändern Sie diese", "Werte nur, wenn"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"zwei\nZeilen", 20, {"zwei", "Zeilen"}},
      {"exakt passt", 5, {"exakt", "passt"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    // Wrapping works on code page 437, where ö is one byte; in UTF-8 it is two and would throw the
    // width off.
    for (const auto& line : WrapText(ToCp437(c.Text), c.Width)) got.push_back(FromCp437(line));
    EXPECT_EQ(got, c.Lines) << c.Text;
  }
  TMemoryScreen screen;
  TDialog d(TRect(17, 3, 64, 18), "Eigenschaften von Disk: 0x80");
  d.Insert(std::make_unique<TStaticText>(TRect(5, 9, 40, 10), "1 * 0x06 FAT16                    0/1/1   1023/15/63"));
  // Inserted later and so drawn in front: its three columns replace "1 *" of the longer text. That
  // text has a single row here, so its second wrapped line does not show.
  d.Insert(std::make_unique<TStaticText>(TRect(5, 9, 8, 10), "#1 "));
  std::string row;
  // The text starts at screen column 17 + 5 = 22 and row 3 + 9 + 1 = 13.
  screen.Check([&] { row = screen.Text(TRect(22, 13, 57, 14)); });
  ExecOnScreen(screen, &d);
  EXPECT_EQ(row, "#1  0x06 FAT16                     \n");
}

TEST(InputLine, TypingReplacesTheSelectionAndEditingKeysWork) {
  const struct {
    const char* Name;
    const char* Start;
    // The line opens with its whole text selected, so a first letter or Backspace replaces or
    // removes all of it, and Home or End drops the selection. In the Shift+Home case End and Left
    // put the cursor before the 3, Shift+Home selects "12", and x leaves "x3".
    std::function<void(TMemoryScreen&)> Script;
    const char* Result;
  } cases[] = {
      {"typing replaces all", "0", [](TMemoryScreen& s) { s.Type("12"); }, "12"},
      {"at most 4 characters", "", [](TMemoryScreen& s) { s.Type("123456"); }, "1234"},
      {"End then type appends", "12", [](TMemoryScreen& s) { s.Key(kbEnd).Type("3"); }, "123"},
      {"Home then type inserts", "23", [](TMemoryScreen& s) { s.Key(kbHome).Type("1"); }, "123"},
      {"Backspace removes the selection", "99", [](TMemoryScreen& s) { s.Key(kbBack).Type("7"); }, "7"},
      {"Left, Backspace", "123", [](TMemoryScreen& s) { s.Keys({kbEnd, kbLeft, kbBack}); }, "13"},
      {"Home, Del", "123", [](TMemoryScreen& s) { s.Keys({kbHome, kbDel}); }, "23"},
      {"Shift+Home selects back", "123", [](TMemoryScreen& s) { s.Key(kbEnd).Key(kbLeft).Key(kbHome, kbLeftShift).Type("x"); }, "x3"},
      {"Ctrl-Y clears", "123", [](TMemoryScreen& s) { s.Key(kbEnd).Key(kbCtrlY); }, ""},
      {"umlauts", "", [](TMemoryScreen& s) { s.Type("Köpfe"); }, "Köpf"},
      {"Ins switches to overwrite", "123", [](TMemoryScreen& s) { s.Keys({kbHome, kbIns}).Type("9"); }, "923"},
  };
  for (const auto& c : cases) {
    TMemoryScreen screen;
    TDialog d(TRect(20, 5, 60, 12), "Eintrag");
    // The limit of 4 counts characters, not UTF-8 bytes: "Köpfe" is cut to "Köpf", which is five
    // bytes long.
    auto* line = d.Insert(std::make_unique<TInputLine>(TRect(3, 2, 10, 3), 4));
    d.Insert(std::make_unique<TButton>(TRect(3, 4, 13, 6), "~O~k", cmOK, bfDefault));
    TDataRecord rec{std::string(c.Start)};
    d.SetData(rec);
    c.Script(screen);
    screen.Key(kbEnter);
    EXPECT_EQ(ExecOnScreen(screen, &d), cmOK) << c.Name;
    // Closing does not destroy the dialog, so the pointer to its input line is still good here.
    EXPECT_EQ(line->Text(), c.Result) << c.Name;
  }
}

TEST(InputLine, ShowsItsSelectionAndTheCursor) {
  TMemoryScreen screen;
  TDialog d(TRect(20, 5, 60, 12), "Eintrag");
  // On the screen the field covers columns 51 to 53 of row 8. Its text starts one column in, so
  // the single character stands at 52 and the cursor after it at 53.
  auto* line = d.Insert(std::make_unique<TInputLine>(TRect(31, 2, 34, 3), 1));
  line->SetText("0");
  uint8_t selected = 0, after = 0;
  TPoint cursor;
  // Two looks at the same cell: before the typing it shows the selection, and after it the new
  // character is no longer selected, so the colour goes from 0x2F to 0x1F.
  screen.Check([&] { selected = screen.Attr(52, 8); }).Type("3").Check([&] {
    after = screen.Attr(52, 8);
    cursor = screen.CursorPos();
  });
  ExecOnScreen(screen, &d);
  EXPECT_EQ(selected, 0x2F);
  EXPECT_EQ(after, 0x1F);
  EXPECT_EQ(line->Text(), "3");
  EXPECT_EQ(cursor, (TPoint{53, 8}));
}

// The cursor shows only where its view shows: a view in front that covers the cell hides it.
TEST(InputLine, CursorUnderAViewInFrontIsHidden) {
  for (bool covered : {false, true}) {
    TMemoryScreen screen;
    TDialog d(TRect(20, 5, 60, 12), "Eintrag");
    d.Insert(std::make_unique<TInputLine>(TRect(3, 2, 10, 3), 4));
    // Covers columns 2 to 11 and with them the whole field, which ends at 10. A static text takes
    // no focus, so the cursor still belongs to the input line behind it.
    if (covered) d.Insert(std::make_unique<TStaticText>(TRect(2, 2, 12, 3), "Hinweis"));
    bool visible = !covered;
    screen.Check([&] { visible = screen.CursorVisible(); });
    ExecOnScreen(screen, &d);
    EXPECT_EQ(visible, !covered) << (covered ? "covered" : "uncovered");
  }
}

// A dialog whose button opens a second dialog: keys arrive while each runs.
TEST(Dialog, NestedModalDialogsEachGetTheirKeys) {
  struct Outer : TDialog {
    Outer() : TDialog(TRect(10, 3, 60, 15), "Eigenschaften") {
      // 200 is a command of this test, not one that closes a dialog, so it comes to HandleEvent
      // below while the outer dialog goes on running.
      Insert(std::make_unique<TButton>(TRect(3, 3, 18, 5), "~e~instellen", 200, bfNormal));
      Line = Insert(std::make_unique<TInputLine>(TRect(3, 7, 15, 8), 10));
      Insert(std::make_unique<TButton>(TRect(20, 3, 35, 5), "~S~chließen", cmCancel, bfDefault));
    }
    void HandleEvent(TEvent& e) override {
      // The base class comes first so that the controls see their keys; the command is looked at
      // afterwards.
      TDialog::HandleEvent(e);
      if (e.What == evCommand && e.Message.Command == 200) {
        // Marks the command as handled before the inner dialog starts its own event loop.
        ClearEvent(e);
        // Lives on the stack for the length of this call. Its rectangle is relative to Owner, like
        // that of the outer dialog, and not to the outer dialog itself.
        TDialog inner(TRect(20, 6, 61, 18), "C/H/S bearbeiten");
        auto* field = inner.Insert(std::make_unique<TInputLine>(TRect(20, 6, 26, 7), 4));
        inner.Insert(std::make_unique<TButton>(TRect(6, 9, 18, 11), "~O~k", cmOK, bfDefault));
        // Blocks until the inner dialog closes. Owner is set because this handler is reached while
        // the outer dialog is running.
        InnerResult = Owner->ExecView(&inner);
        // Must be copied now, since the field goes away with the inner dialog at the end of this
        // block.
        InnerText = field->Text();
      }
    }
    // Owned by the dialog through Insert; this is just a way to reach it.
    TInputLine* Line;
    uint16_t InnerResult = 0;
    std::string InnerText;
  } outer;
  TMemoryScreen screen;
  std::string innerTitle;
  screen.Key(kbAltE).Check([&] { innerTitle = screen.Text(TRect(31, 7, 49, 8)); });
  screen.Type("1024").Key(kbEnter);  // to the inner dialog
  screen.Type("ab").Key(kbEnter);    // to the outer one again
  // Enter in the outer dialog presses its default button, whose command is cmCancel.
  EXPECT_EQ(ExecOnScreen(screen, &outer), cmCancel);
  EXPECT_EQ(innerTitle, " C/H/S bearbeiten \n");
  // The result and the two texts show which dialog got which keys: 1024 and the first Enter the
  // inner one, ab the outer one.
  EXPECT_EQ(outer.InnerResult, cmOK);
  EXPECT_EQ(outer.InnerText, "1024");
  EXPECT_EQ(outer.Line->Text(), "ab");
}

}  // namespace
}  // namespace tv

// Windows: frame, title, icons, closing, zooming, moving and resizing by mouse and keyboard,
// window numbers; the scroll bar with its keys and the scroller tied to it.
#include <gtest/gtest.h>

#include "platform/tv/memory_screen.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/window.h"
#include "tests/platform/tv/test_app.h"

namespace tv {
namespace {

// A scroller that shows its offset and counts its draws.
class OffsetView : public TScroller {
 public:
  using TScroller::TScroller;
  void Draw() override {
    ++Draws;
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
      b.MoveChar(0, ' ', GetColor(1), Size.X);
      b.MoveStr(0, "line " + std::to_string(Delta.Y + y), GetColor(1));
      WriteLine(0, y, Size.X, 1, b);
    }
  }
  int Draws = 0;
};

// A window with a vertical scroll bar and a scroller that share one value: the bar takes the keys
// and clicks, the scroller follows in Delta.Y.
class EditorWindow : public TWindow {
 public:
  EditorWindow(const TRect& r, int* doneCount) : TWindow(r, "Disk: 0x80; CHS: 0,0,1", wnNoNumber), done_(doneCount) {
    // The bar has to exist before the scroller, whose constructor takes it.
    TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect inner = GetExtent();
    // One cell less on each side leaves the frame free: a window of 79 by 22 gives a scroller of
    // 77 by 20.
    inner.Grow(-1, -1);
    View = Insert(std::make_unique<OffsetView>(inner, nullptr, bar));
    View->GrowMode = gfGrowHiX | gfGrowHiY;
    View->Options |= ofFramed;
    View->SetLimit(77, 32);
    Bar = bar;
  }
  // The counter belongs to the fixture, so a test can still read it once the window is gone. Count
  // and bounds are taken before the base class ends the window.
  void Done() override {
    ++*done_;
    SavedBounds = GetBounds();
    TWindow::Done();
  }
  OffsetView* View;
  TScrollBar* Bar;
  TRect SavedBounds;

 private:
  int* done_;
};

// The screen is declared before the application, so it is destroyed after it.
struct WindowTest : ::testing::Test {
  TMemoryScreen screen;
  testing::EditorLikeApp app;
  EditorWindow* window = nullptr;
  int doneCount = 0;
  void SetUp() override {
    app.Init(&screen);
    // The menu bar takes screen row 0, so desktop row 0 is screen row 1. The window covers screen
    // rows 1 to 22 and leaves column 79 and row 23 to the desktop.
    window = app.Desktop->Insert(std::make_unique<EditorWindow>(TRect(0, 0, 79, 22), &doneCount));
  }
  void TearDown() override { app.Done(); }
};

TEST_F(WindowTest, FrameTitleIconsAndScrollBar) {
  app.UpdateScreen();
  EXPECT_EQ(screen.Text(TRect(0, 1, 80, 4)),
            "╔═[■]══════════════════════ Disk: 0x80; CHS: 0,0,1 ═══════════════════════[↑]═╗▒\n"
            "║line 0                                                                       ▲▒\n"
            "║line 1                                                                       ■▒\n");
  EXPECT_EQ(screen.Text(TRect(76, 21, 80, 24)), "  ▼▒\n" "═─┘▒\n" "▒▒▒▒\n");
  EXPECT_EQ(screen.Attr(1, 2), 0x1E);   // scroller text: yellow on blue
  EXPECT_EQ(screen.Attr(0, 1), 0x1F);   // active frame
  EXPECT_EQ(screen.Attr(3, 1), 0x1A);   // close icon
  EXPECT_EQ(screen.Attr(79, 5), 0x08);  // shadow
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
}

TEST_F(WindowTest, ScrollBarKeysMoveTheScroller) {
  // The largest offset is 32 - 20 = 12, so one page down already reaches the end.
  screen.Key(kbPgDn).Check([&] { EXPECT_EQ(window->View->Delta.Y, 12); });  // 32 lines, 20 shown
  screen.Key(kbUp).Check([&] { EXPECT_EQ(window->View->Delta.Y, 11); });
  screen.Key(kbCtrlPgUp).Check([&] {
    EXPECT_EQ(window->View->Delta.Y, 0);
    EXPECT_EQ(screen.Text(TRect(0, 2, 7, 3)), "║line 0\n");
  });
  screen.Click(78, 21).Check([&] { EXPECT_EQ(window->View->Delta.Y, 1); });  // the down arrow
  screen.Click(78, 15).Check([&] { EXPECT_EQ(window->View->Delta.Y, 12); });  // the page area below the thumb
  // The checks above run while Run plays the scripted input; what is tested after it is the final
  // state.
  app.Run();
  EXPECT_EQ(window->Bar->MaxVal, 12);
}

TEST_F(WindowTest, CloseIconEndsTheWindowAndItsCommands) {
  // Column 3 of the window's title row is the square inside the close icon.
  screen.Click(3, 1);
  app.Run();
  EXPECT_EQ(doneCount, 1);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_EQ(screen.Text(TRect(0, 2, 6, 3)), "▒▒▒▒▒▒\n");
}

TEST_F(WindowTest, MenuCloseCommandClosesTheSelectedWindow) {
  // Alt-F3 is the key of the cmClose item in the application's menu, so this closes by way of a
  // command rather than the icon.
  screen.Key(kbAltF3);
  app.Run();
  EXPECT_EQ(doneCount, 1);
}

TEST_F(WindowTest, ZoomIconAndDoubleClickOnTheTitle) {
  window->Locate(TRect(5, 2, 45, 12));
  // Title row 2 of the desktop is screen row 3. The window's last column is 44 and the arrow
  // stands three cells before it, at 41; zoomed to 80 columns, it stands at 76 in row 1.
  screen.Click(41, 3).Check([&] { EXPECT_EQ(window->GetBounds(), TRect(0, 0, 80, 23)); });
  screen.Click(76, 1).Check([&] { EXPECT_EQ(window->GetBounds(), TRect(5, 2, 45, 12)); });
  screen.DoubleClick(20, 3).Check([&] { EXPECT_EQ(window->GetBounds(), TRect(0, 0, 80, 23)); });
  app.Run();
}

TEST_F(WindowTest, MouseMovesAndResizes) {
  window->Locate(TRect(5, 2, 45, 12));
  // The title is dragged by 5 columns and 3 rows, which moves the corner from (5, 2) to (10, 5)
  // and keeps the size.
  screen.MouseDown(20, 3).MouseMove(25, 6).MouseUp(25, 6);
  screen.Check([&] { EXPECT_EQ(window->GetBounds(), TRect(10, 5, 50, 15)); });
  screen.MouseDown(49, 15).MouseMove(59, 18).MouseUp(59, 18);  // the bottom-right corner
  screen.Check([&] {
    EXPECT_EQ(window->GetBounds(), TRect(10, 5, 60, 18));
    EXPECT_EQ(window->View->GetBounds(), TRect(1, 1, 49, 12));  // grows with the window
    EXPECT_EQ(screen.Text(TRect(0, 4, 12, 5)), "▒▒▒▒▒▒▒▒▒▒▒▒\n");       // the old place drawn again
  });
  // The drag asks for 50 columns left and 24 rows down. The desktop has 23 rows and the window 13,
  // so its top stops at row 10 and its left edge at column 0.
  screen.MouseDown(20, 6).MouseMove(-30, 30).MouseUp(-30, 30);  // not beyond the desktop
  screen.Check([&] { EXPECT_EQ(window->GetBounds(), TRect(0, 10, 50, 23)); });
  app.Run();
}

TEST_F(WindowTest, KeyboardMovesAndResizes) {
  window->Locate(TRect(5, 2, 45, 12));
  // Plain arrows move by (2, 1), giving (7, 3, 47, 13); the arrow with Shift then widens the
  // window by one column to 48. Enter keeps the result.
  screen.Key(kbCtrlF5).Keys({kbRight, kbRight, kbDown}).Key(kbRight, kbLeftShift).Key(kbEnter);
  screen.Check([&] { EXPECT_EQ(window->GetBounds(), TRect(7, 3, 48, 13)); });
  // Esc drops the two steps to the left and restores the bounds from before.
  screen.Key(kbCtrlF5).Keys({kbLeft, kbLeft, kbEsc});
  screen.Check([&] { EXPECT_EQ(window->GetBounds(), TRect(7, 3, 48, 13)); });
  app.Run();
}

TEST_F(WindowTest, WindowNumbersSelectWithAlt) {
  auto* second = app.Desktop->Insert(std::make_unique<TWindow>(TRect(10, 5, 40, 15), "Zwei", 2));
  // The window inserted last becomes the current one, so Alt-2 really has to change the selection.
  auto* first = app.Desktop->Insert(std::make_unique<TWindow>(TRect(20, 8, 50, 18), "Eins", 1));
  EXPECT_EQ(app.Desktop->Current, first);
  screen.Key(kbAlt2).Check([&] {
    EXPECT_EQ(app.Desktop->Current, second);
    EXPECT_EQ(screen.Text(TRect(33, 6, 38, 7)), "2═[↑]\n");
  });
  app.Run();
}

}  // namespace
}  // namespace tv

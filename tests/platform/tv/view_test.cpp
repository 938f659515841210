// Views and groups: drawing through palettes, overlap and shadows, focus, the three event
// phases, positional events, redrawing only what changed, data records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/memory_screen.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"

namespace tv {
namespace {

// Fills itself with one letter in colour 1 and notes what reached it.
class Probe : public TView {
 public:
  Probe(const TRect& r, char letter, std::vector<std::string>* log, uint16_t options = 0)
      : TView(r), letter_(letter), log_(log) {
    Options |= options;
    EventMask |= evBroadcast;
  }
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, static_cast<uint8_t>(letter_), GetColor(1), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
  }
  void HandleEvent(TEvent& e) override {
    TView::HandleEvent(e);
    if (e.What == evNothing || !log_) return;
    log_->push_back(std::string(1, letter_) + (e.What == evMouseDown ? ":mouse" : e.What == evKeyDown ? ":key" : ":msg"));
    if (consume_) ClearEvent(e);
  }
  TPalette GetPalette() const override { return TPalette("\x01", 1); }
  bool consume_ = false;

 private:
  char letter_;
  std::vector<std::string>* log_;
};

struct App : TApplication {};

TEST(Views, FrontViewsHideBackOnesAndShadowsDarkenWhatIsBeneath) {
  TMemoryScreen screen(20, 6);
  App app;
  app.Init(&screen);
  auto* back = app.Desktop->Insert(std::make_unique<Probe>(TRect(0, 0, 6, 3), 'a', nullptr));
  auto* front = app.Desktop->Insert(std::make_unique<Probe>(TRect(3, 1, 8, 2), 'b', nullptr));
  front->State |= sfShadow;
  app.RedrawArea(app.GetExtent());
  back->DrawView();  // drawing the back view again must not cover the front one
  app.UpdateScreen();
  EXPECT_EQ(screen.Text(TRect(0, 1, 12, 4)),
            "aaaaaa▒▒▒▒▒▒\n"
            "aaabbbbb▒▒▒▒\n"
            "aaaaaa▒▒▒▒▒▒\n");
  EXPECT_EQ(screen.Attr(0, 1), 0x71);  // colour 1 of the probe is the desktop's colour
  EXPECT_EQ(screen.Attr(8, 2), 0x71);  // the shadow starts a row below the top
  EXPECT_EQ(screen.Attr(8, 3), 0x08);  // right of the front view: its shadow
  EXPECT_EQ(screen.Attr(5, 3), 0x08);  // below it, two columns in
  EXPECT_EQ(screen.Attr(4, 3), 0x71);
  EXPECT_EQ(screen.Char(5, 3), 'a');   // a shadow keeps the character
  front->Hide();
  app.UpdateScreen();
  EXPECT_EQ(screen.Text(TRect(0, 2, 12, 3)), "aaaaaa▒▒▒▒▒▒\n");
  EXPECT_EQ(screen.Attr(5, 3), 0x71);
  app.Done();
}

TEST(Views, LocalAndGlobalCoordinates) {
  TGroup outer(TRect(10, 5, 40, 20));
  auto* inner = outer.Insert(std::make_unique<TView>(TRect(2, 3, 10, 6)));
  EXPECT_EQ(inner->MakeGlobal({1, 1}), (TPoint{13, 9}));
  EXPECT_EQ(inner->MakeLocal({13, 9}), (TPoint{1, 1}));
  EXPECT_TRUE(inner->MouseInView({12, 8}));
  EXPECT_FALSE(inner->MouseInView({20, 8}));
}

TEST(Groups, FocusedEventsGoPreProcessThenFocusedThenPostProcess) {
  std::vector<std::string> log;
  TGroup g(TRect(0, 0, 20, 5));
  g.Insert(std::make_unique<Probe>(TRect(0, 0, 1, 1), 'P', &log, ofPostProcess));
  g.Insert(std::make_unique<Probe>(TRect(1, 0, 2, 1), 'F', &log, ofSelectable));
  g.Insert(std::make_unique<Probe>(TRect(2, 0, 3, 1), 'R', &log, ofPreProcess));
  g.Insert(std::make_unique<Probe>(TRect(3, 0, 4, 1), 'x', &log));
  g.SetState(sfFocused, true);  // the first selectable view gets the focus
  log.clear();
  TEvent key = TEvent::Key(kbF6);
  g.HandleEvent(key);
  EXPECT_EQ(log, (std::vector<std::string>{"R:key", "F:key", "P:key"}));

  log.clear();
  auto* f = dynamic_cast<Probe*>(g.Current);
  ASSERT_NE(f, nullptr);
  f->consume_ = true;  // a cleared event goes no further
  key = TEvent::Key(kbF6);
  g.HandleEvent(key);
  EXPECT_EQ(log, (std::vector<std::string>{"R:key", "F:key"}));
  EXPECT_EQ(key.What, evNothing);

  log.clear();
  f->consume_ = false;
  TEvent b = TEvent::Broadcast(cmCommandSetChanged);
  g.HandleEvent(b);
  EXPECT_EQ(log.size(), 4u);  // every view
}

TEST(Groups, MouseEventsGoToTheTopmostViewUnderTheMouse) {
  std::vector<std::string> log;
  TGroup g(TRect(0, 0, 20, 5));
  g.Insert(std::make_unique<Probe>(TRect(0, 0, 10, 3), 'a', &log));
  g.Insert(std::make_unique<Probe>(TRect(5, 1, 15, 4), 'b', &log));
  g.SetState(sfSelected, true);  // an unselected group would take the first click to select itself
  TEvent e = TEvent::MouseAt(evMouseDown, {6, 2});
  g.HandleEvent(e);
  e = TEvent::MouseAt(evMouseDown, {1, 1});
  g.HandleEvent(e);
  e = TEvent::MouseAt(evMouseDown, {18, 4});
  g.HandleEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"b:mouse", "a:mouse"}));
}

TEST(Groups, DataRecordsFollowInsertionOrder) {
  TDialog d(TRect(0, 0, 40, 10), "Gehe zu ...");
  d.Insert(std::make_unique<TStaticText>(TRect(4, 5, 15, 6), "max. C/H/S:"));
  auto* cyl = d.Insert(std::make_unique<TInputLine>(TRect(18, 2, 24, 3), 4));
  auto* head = d.Insert(std::make_unique<TInputLine>(TRect(25, 2, 30, 3), 3));
  auto* sec = d.Insert(std::make_unique<TInputLine>(TRect(31, 2, 35, 3), 2));
  d.Insert(std::make_unique<TButton>(TRect(6, 7, 18, 9), "~O~k", cmOK, bfDefault));
  EXPECT_EQ(d.DataSize(), 3u);
  TDataRecord rec{std::string("0"), std::string("0"), std::string("1")};
  d.SetData(rec);
  EXPECT_EQ(cyl->Text(), "0");
  EXPECT_EQ(sec->Text(), "1");
  head->SetText("15");
  sec->SetText("633");  // longer than the line may hold
  d.GetData(rec);
  EXPECT_EQ(rec, (TDataRecord{std::string("0"), std::string("15"), std::string("63")}));
}

TEST(Groups, FocusMovesWithTabAndRedrawsOnlyTheViewsConcerned) {
  TMemoryScreen screen;
  auto d = std::make_unique<TDialog>(TRect(23, 7, 58, 15), "Hinweis");
  d->Insert(std::make_unique<TButton>(TRect(6, 5, 16, 7), "~J~a", cmYes, bfNormal));
  d->Insert(std::make_unique<TButton>(TRect(18, 5, 28, 7), "~N~ein", cmNo, bfDefault));
  int changedByTab = -1;
  screen.Key(kbTab).Check([&] { changedByTab = screen.ChangedCells(); }).Key(kbEnter);
  EXPECT_EQ(ExecOnScreen(screen, d.get()), cmYes);  // Tab moved to Ja, which Enter then pressed
  EXPECT_GT(changedByTab, 0);
  EXPECT_LE(changedByTab, 22);  // two button faces of 9 cells and their arrows, not the screen
}

}  // namespace
}  // namespace tv

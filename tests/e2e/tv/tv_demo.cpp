// A small program on the windowing layer for the end-to-end test in a real terminal: a menu
// bar, a status line, a window with a scroll bar, a dialog whose result the window's title shows.
#include <memory>
#include <string>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/menu.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"
#include "platform/tv/status_line.h"
#include "platform/tv/window.h"

using namespace tv;

namespace {

// The application sets up its menu bar and status line in overrides and then opens one window with
// scrollable numbered lines. Menu entries and hot keys arrive in HandleEvent as commands: cmOpen
// runs a modal dialog and writes its outcome into the window's title, while cmAbout only shows a
// text. main calls Init before OpenWindow, because OpenWindow inserts into Desktop, and Done comes
// after Run has returned.
constexpr uint16_t cmAbout = 100, cmOpen = 101;

class Lines : public TScroller {
 public:
  using TScroller::TScroller;
  void Draw() override {
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
      // MoveStr fills only the cells of its own text, so the rest of the row needs these blanks
      // first.
      b.MoveChar(0, ' ', GetColor(1), Size.X);
      b.MoveStr(1, "Zeile " + std::to_string(Delta.Y + y + 1), GetColor(1));
      WriteLine(0, y, Size.X, 1, b);
    }
  }
};

class DemoApp : public TApplication {
 public:
  void InitMenuBar() override {
    TRect r = GetExtent();
    // The lower corner is exclusive, so this leaves a bar one row high.
    r.B.Y = r.A.Y + 1;
    MenuBar = Insert(std::make_unique<TMenuBar>(
        r, NewMenu(NewSubMenu("~D~atei", hcNoContext,
                              NewMenu(NewItem("~Ö~ffnen ...", "Alt-F2", kbAltF2, cmOpen, hcNoContext,
                                      NewLine(NewItem("Programm ~b~eenden", "Alt-X", kbAltX, cmQuit, hcNoContext)))),
                   NewItem("  ~Ü~ber... ", "", kbNoKey, cmAbout, hcNoContext)))));
  }
  void InitStatusLine() override {
    TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    StatusLine = Insert(std::make_unique<TStatusLine>(
        r, NewStatusDef(0, 0xFFFF,
                        NewStatusKey("", kbF10, cmMenu,
                        NewStatusKey("~Alt-X~ Programm Beenden", kbAltX, cmQuit,
                        NewStatusKey("~Alt-F2~ Öffnen", kbAltF2, cmOpen))))));
  }
  void OpenWindow() {
    window_ = Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 79, 22), "Ergebnis: -", wnNoNumber));
    TScrollBar* bar = window_->StandardScrollBar(sbVertical | sbHandleKeyboard);
    auto* lines = window_->Insert(std::make_unique<Lines>(TRect(1, 1, 78, 21), nullptr, bar));
    lines->GrowMode = gfGrowHiX | gfGrowHiY;
    // 32 lines against the view's initial 20 rows leave 12 to scroll; with Delta.Y at 12 the top
    // row reads "Zeile 13".
    lines->SetLimit(77, 32);
  }
  void HandleEvent(TEvent& event) override {
    // The base class sees the event first; only what is still a command afterwards reaches the
    // cases below.
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    if (event.Message.Command == cmOpen) {
      ClearEvent(event);
      TDialog d(TRect(23, 5, 63, 17), "Disk Auswahl");
      d.Insert(std::make_unique<TRadioButtons>(TRect(2, 3, 24, 6),
                                               NewSItem("0x00 (Floppy)", NewSItem("0x80 (Platte)", NewSItem("")))));
      d.Insert(std::make_unique<TStaticText>(TRect(2, 2, 8, 3), "Disks:"));
      d.Insert(std::make_unique<TInputLine>(TRect(2, 7, 20, 8), 10));
      d.Insert(std::make_unique<TButton>(TRect(25, 7, 38, 9), "~O~k", cmOK, bfDefault));
      d.Insert(std::make_unique<TButton>(TRect(25, 9, 38, 11), "~A~bbruch", cmCancel, bfNormal));
      // The dialog stays on the stack and is passed by address, so its controls can still be read
      // after the call. The result is the command that closed it: 10 for Ok, 11 after Escape.
      const uint16_t result = Desktop->ExecView(&d);
      // Two slots, filled in the order of insertion: the radio buttons' index, then the input
      // line's text. Inserting the controls in another order would swap them. The second button
      // and "abc" give "Ergebnis: 10 1 abc".
      TDataRecord rec(2);
      d.GetData(rec);
      if (window_)
        window_->SetTitle("Ergebnis: " + std::to_string(result) + " " + std::to_string(std::get<uint16_t>(rec[0])) + " " +
                          std::get<std::string>(rec[1]));
    } else if (event.Message.Command == cmAbout) {
      ClearEvent(event);
      TDialog d(TRect(23, 7, 58, 16), "Über");
      d.Insert(std::make_unique<TStaticText>(TRect(10, 2, 24, 3), "Testprogramm"));
      d.Insert(std::make_unique<TButton>(TRect(10, 6, 25, 8), "~S~chließen", cmCancel, bfDefault));
      Desktop->ExecView(&d);
    }
  }

 private:
  TWindow* window_ = nullptr;
};

}  // namespace

int main() {
  DemoApp app;
  app.Init();
  app.OpenWindow();
  app.Run();
  app.Done();
  return 0;
}

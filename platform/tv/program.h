// The application: desktop, status line and menu bar, the event loop and the screen.
#pragma once

#include <deque>
#include <memory>

#include "platform/tv/display.h"
#include "platform/tv/group.h"

namespace tv {

class TMenuView;
class TStatusLine;

// The desktop's background: a pattern of one character.
class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, uint8_t pattern);
  void Draw() override;
  TPalette GetPalette() const override;

  uint8_t Pattern;
};

// The area between menu bar and status line that holds the windows.
class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);

  TBackground* Background = nullptr;
};

class TProgram : public TGroup {
 public:
  TProgram();
  ~TProgram() override;

  // Builds the program on a back end (the terminal when display is null): runs InitDesktop,
  // InitStatusLine and InitMenuBar in this order. Run calls it when it has not run yet.
  void Init(TDisplay* display = nullptr);
  // Each makes its part and stores it (Desktop, StatusLine, MenuBar) through Insert.
  virtual void InitDesktop();
  virtual void InitStatusLine();
  virtual void InitMenuBar();

  // The event loop, until cmQuit (or the end of the input) ends it.
  void Run();
  // Destroys the desktop, the menu bar and the status line and gives the screen back.
  void Done() override;

  void HandleEvent(TEvent& event) override;
  void GetEvent(TEvent& event);
  void PutEvent(const TEvent& event);
  bool HasPendingEvent() const { return !pending_.empty(); }
  // Runs whenever the program waits: tells the views of changed commands, updates the status line.
  virtual void Idle();
  TPalette GetPalette() const override;

  // The view, or nothing when it is not valid (it is then ended).
  template <class T>
  std::unique_ptr<T> ValidView(std::unique_ptr<T> view) {
    if (view && !view->Valid(cmValid)) view.reset();
    return view;
  }

  // Shows on the back end what the views have drawn.
  void UpdateScreen();
  TScreenBuffer& Screen() { return screen_; }
  // Redraws every view in a part of the screen.
  void RedrawArea(const TRect& screenArea);
  const TRect& ClipRect() const { return clip_; }
  // The back end's input has ended: every modal loop ends with cmCancel, Run returns.
  bool InputEnded() const { return inputEnded_; }
  TDisplay* Display() const { return display_; }
  TView* ModalView = nullptr;  // the innermost view being executed

  TDesktop* Desktop = nullptr;
  TStatusLine* StatusLine = nullptr;
  TMenuView* MenuBar = nullptr;

 private:
  TScreenBuffer screen_;
  TRect clip_;
  TDisplay* display_ = nullptr;
  std::unique_ptr<TDisplay> ownDisplay_;
  std::deque<TEvent> pending_;
  bool inputEnded_ = false;
  bool initRun_ = false;
};

class TApplication : public TProgram {
 public:
  TApplication() = default;
};

// The one program being run; null when none is.
extern TProgram* Application;

// The classic colours: desktop, menus, blue, cyan and grey windows, dialogs.
TPalette ApplicationPalette();

}  // namespace tv

// The in-memory back end for tests: a screen read back as text and colours, and a script of
// keys, mouse actions and checks fed to the program as its input.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "platform/tv/display.h"

namespace tv {

class TView;

// Give it to TProgram::Init. The script runs in order; a check runs once the program has
// handled everything before it and drawn the result, also inside a modal dialog. When the
// script is used up the input has ended: every modal loop ends with cmCancel and Run returns.
class TMemoryScreen : public TDisplay {
 public:
  explicit TMemoryScreen(int width = 80, int height = 25);

  TPoint Size() const override { return {width_, height_}; }
  void Update(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible) override;
  TInputStatus GetEvent(TEvent& event, int timeoutMs) override;

  // The script.
  TMemoryScreen& Key(TKey key, uint16_t controlKeyState = 0);
  TMemoryScreen& Keys(std::initializer_list<TKey> keys);
  // Each character of a UTF-8 text as the key that types it.
  TMemoryScreen& Type(std::string_view utf8);
  // Press and release of the left button at a screen cell.
  TMemoryScreen& Click(int x, int y);
  TMemoryScreen& DoubleClick(int x, int y);
  TMemoryScreen& MouseDown(int x, int y);
  TMemoryScreen& MouseMove(int x, int y);
  TMemoryScreen& MouseUp(int x, int y);
  TMemoryScreen& MouseAuto(int x, int y);
  TMemoryScreen& Event(const TEvent& event);
  TMemoryScreen& Check(std::function<void()> check);
  bool ScriptDone() const { return script_.empty(); }

  // What is shown.
  std::string Text() const { return shown_.Text(); }  // every row, each ended by a line break
  std::string Row(int y) const { return shown_.RowText(y); }
  // Rows A.Y to B.Y - 1, columns A.X to B.X - 1, each ended by a line break.
  std::string Text(const TRect& area) const;
  uint8_t Attr(int x, int y) const { return shown_.At(x, y).Attr; }
  uint8_t Char(int x, int y) const { return shown_.At(x, y).Char; }
  TPoint CursorPos() const { return cursor_; }
  bool CursorVisible() const { return cursorVisible_; }
  const TScreenBuffer& Shown() const { return shown_; }
  // Cells that differed from the previous update, at the last update.
  int ChangedCells() const { return changed_; }

 private:
  int width_;
  int height_;
  TScreenBuffer shown_;
  TPoint cursor_;
  bool cursorVisible_ = false;
  int changed_ = 0;
  std::deque<std::variant<TEvent, std::function<void()>>> script_;
};

// Runs one view (a dialog) modally on the desktop of a bare application on the screen, and
// gives back the command that ended it. The caller keeps the view.
uint16_t ExecOnScreen(TMemoryScreen& screen, TView* view);

}  // namespace tv

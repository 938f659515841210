/*
 * Stands in for display and input devices: Update copies the program's cells into a stored
 * picture, and GetEvent feeds the program from a queue of events and checks. The building calls
 * append steps and return the object, so a script can be written as one chain. Checks run inside
 * GetEvent, at the moment the program asks for its next input.
 */
#include "platform/tv/memory_screen.h"

#include "platform/console/cp437.h"
#include "platform/tv/program.h"
#include "platform/tv/text.h"

namespace tv {

TMemoryScreen::TMemoryScreen(int width, int height) : width_(width), height_(height), shown_(width, height) {}

void TMemoryScreen::Update(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible) {
  changed_ = 0;
  // A screen of another size is not copied, so At stays within both buffers; changed_ is then 0,
  // but the cursor is still taken over.
  if (screen.Width() == width_ && screen.Height() == height_) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (!(shown_.At(x, y) == screen.At(x, y))) {
          shown_.At(x, y) = screen.At(x, y);
          ++changed_;
        }
  }
  cursor_ = cursor;
  cursorVisible_ = cursorVisible;
}

TInputStatus TMemoryScreen::GetEvent(TEvent& event, int) {
  // One call runs the checks up to the next event and returns that event. The timeout is ignored,
  // since a script never has to wait.
  while (!script_.empty()) {
    // The step leaves the queue before it runs, so a check may itself append further steps.
    auto step = std::move(script_.front());
    script_.pop_front();
    if (auto* e = std::get_if<TEvent>(&step)) {
      event = *e;
      return TInputStatus::Event;
    }
    std::get<std::function<void()>>(step)();
  }
  return TInputStatus::Ended;
}

TMemoryScreen& TMemoryScreen::Event(const TEvent& event) {
  script_.emplace_back(event);
  return *this;
}

TMemoryScreen& TMemoryScreen::Key(TKey key, uint16_t controlKeyState) {
  return Event(TEvent::Key(key, controlKeyState));
}

TMemoryScreen& TMemoryScreen::Keys(std::initializer_list<TKey> keys) {
  for (TKey k : keys) Key(k);
  return *this;
}

TMemoryScreen& TMemoryScreen::Type(std::string_view utf8) {
  for (char c : ToCp437(utf8)) Key(KeyOfChar(static_cast<uint8_t>(c)));
  return *this;
}

TMemoryScreen& TMemoryScreen::MouseDown(int x, int y) { return Event(TEvent::MouseAt(evMouseDown, {x, y})); }
TMemoryScreen& TMemoryScreen::MouseMove(int x, int y) { return Event(TEvent::MouseAt(evMouseMove, {x, y})); }
TMemoryScreen& TMemoryScreen::MouseUp(int x, int y) { return Event(TEvent::MouseAt(evMouseUp, {x, y}, 0)); }
TMemoryScreen& TMemoryScreen::MouseAuto(int x, int y) { return Event(TEvent::MouseAt(evMouseAuto, {x, y})); }

TMemoryScreen& TMemoryScreen::Click(int x, int y) { return MouseDown(x, y).MouseUp(x, y); }

TMemoryScreen& TMemoryScreen::DoubleClick(int x, int y) {
  Click(x, y);
  // The flag goes on the second press, after a complete first click, which makes four events in
  // all.
  TEvent e = TEvent::MouseAt(evMouseDown, {x, y});
  e.Mouse.DoubleClick = true;
  return Event(e).MouseUp(x, y);
}

TMemoryScreen& TMemoryScreen::Check(std::function<void()> check) {
  script_.emplace_back(std::move(check));
  return *this;
}

std::string TMemoryScreen::Text(const TRect& area) const {
  std::string out;
  // Just the right and bottom edges are limited to the screen; area.A must not be negative.
  for (int y = area.A.Y; y < area.B.Y && y < height_; ++y) {
    for (int x = area.A.X; x < area.B.X && x < width_; ++x)
      console::AppendUtf8(out, console::Cp437ToUnicode(shown_.At(x, y).Char));
    out += '\n';
  }
  return out;
}

uint16_t ExecOnScreen(TMemoryScreen& screen, TView* view) {
  TApplication app;
  app.Init(&screen);
  const uint16_t result = app.Desktop->ExecView(view);
  app.Done();
  return result;
}

}  // namespace tv

// The screen the views draw into, and the back ends that show it and deliver the input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/draw_buffer.h"
#include "platform/tv/event.h"
#include "platform/tv/geometry.h"

namespace tv {

class TScreenBuffer {
 public:
  TScreenBuffer(int width, int height) : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  TCell& At(int x, int y) { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
  const TCell& At(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
  friend bool operator==(const TScreenBuffer&, const TScreenBuffer&) = default;

  // Row y as UTF-8 text, every cell one character.
  std::string RowText(int y) const;
  // The whole screen as UTF-8 text, one line per row, each line ended by a line break.
  std::string Text() const;

 private:
  int width_;
  int height_;
  std::vector<TCell> cells_;
};

enum class TInputStatus {
  Event,    // an event was delivered
  Timeout,  // nothing arrived in time
  Ended,    // no input will ever come (end of a test script, terminal gone)
};

// A back end: a real terminal or an in-memory screen.
class TDisplay {
 public:
  virtual ~TDisplay() = default;

  virtual TPoint Size() const = 0;
  // Takes the screen over; Stop gives it back as it was. Both may be called more than once.
  virtual void Start() {}
  virtual void Stop() {}
  // Shows the screen; a back end sends only the cells that differ from what it showed last.
  virtual void Update(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible) = 0;
  // The next input event, waiting at most timeoutMs milliseconds.
  virtual TInputStatus GetEvent(TEvent& event, int timeoutMs) = 0;
};

}  // namespace tv

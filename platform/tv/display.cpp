/*
 * Turns the screen cells into UTF-8 text without their colours, one code page 437 character at a
 * time.
 */
#include "platform/tv/display.h"

#include "platform/console/cp437.h"

namespace tv {

std::string TScreenBuffer::RowText(int y) const {
  std::string out;
  for (int x = 0; x < width_; ++x) console::AppendUtf8(out, console::Cp437ToUnicode(At(x, y).Char));
  return out;
}

std::string TScreenBuffer::Text() const {
  std::string out;
  for (int y = 0; y < height_; ++y) {
    out += RowText(y);
    out += '\n';
  }
  return out;
}

}  // namespace tv

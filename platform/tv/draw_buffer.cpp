/*
 * Fills one line of cells with characters and colours, clipping at both ends of the buffer. The
 * UTF-8 methods convert to code page 437 first and hand over to the byte versions, so one byte is
 * one cell.
 */
#include "platform/tv/draw_buffer.h"

#include "platform/tv/text.h"

namespace tv {

void TDrawBuffer::MoveChar(int indent, uint8_t ch, uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < kMaxViewWidth; ++i) {
    if (i < 0) continue;
    auto& cell = cells_[static_cast<std::size_t>(i)];
    if (ch != 0) cell.Char = ch;
    if (attr != 0) cell.Attr = attr;
  }
}

void TDrawBuffer::MoveBuf(int indent, std::string_view cp437, uint8_t attr) {
  for (char c : cp437) {
    if (indent >= 0 && indent < kMaxViewWidth) {
      auto& cell = cells_[static_cast<std::size_t>(indent)];
      cell.Char = static_cast<uint8_t>(c);
      if (attr != 0) cell.Attr = attr;
    }
    // Advances for clipped characters too, so a text starting at -2 shows its third character in
    // column 0.
    ++indent;
  }
}

void TDrawBuffer::MoveCBuf(int indent, std::string_view cp437, uint16_t attrs) {
  bool hot = false;
  for (char c : cp437) {
    // A mark only switches the colour and takes no column. With attrs 0x2E70, "~O~K" gives O the
    // attribute 0x2E and K 0x70.
    if (c == '~') {
      hot = !hot;
      continue;
    }
    if (indent >= 0 && indent < kMaxViewWidth) {
      auto& cell = cells_[static_cast<std::size_t>(indent)];
      cell.Char = static_cast<uint8_t>(c);
      cell.Attr = static_cast<uint8_t>(hot ? attrs >> 8 : attrs & 0xFF);
    }
    ++indent;
  }
}

void TDrawBuffer::MoveStr(int indent, std::string_view utf8, uint8_t attr) { MoveBuf(indent, ToCp437(utf8), attr); }

void TDrawBuffer::MoveCStr(int indent, std::string_view utf8, uint16_t attrs) {
  MoveCBuf(indent, ToCp437(utf8), attrs);
}

void TDrawBuffer::PutChar(int indent, uint8_t ch) {
  if (indent >= 0 && indent < kMaxViewWidth) cells_[static_cast<std::size_t>(indent)].Char = ch;
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < kMaxViewWidth) cells_[static_cast<std::size_t>(indent)].Attr = attr;
}

}  // namespace tv

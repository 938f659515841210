// One line of cells that a view composes before it writes it to the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tv {

// A screen cell: a code page 437 character and a colour attribute (background x 16 + foreground).
struct TCell {
  uint8_t Char = ' ';
  uint8_t Attr = 0x07;

  friend bool operator==(const TCell&, const TCell&) = default;
};

inline constexpr int kMaxViewWidth = 256;

class TDrawBuffer {
 public:
  // Count copies of a code page 437 character from column indent; an attribute of 0 keeps the
  // attribute already there, a character of 0 keeps the character.
  void MoveChar(int indent, uint8_t ch, uint8_t attr, int count);
  // A UTF-8 text.
  void MoveStr(int indent, std::string_view utf8, uint8_t attr);
  // A UTF-8 text with ~hot~ marks: normal parts in the low byte of attrs, marked ones in the high.
  void MoveCStr(int indent, std::string_view utf8, uint16_t attrs);
  // Code page 437 bytes, as they stand (no marks).
  void MoveBuf(int indent, std::string_view cp437, uint8_t attr);
  // Code page 437 bytes with ~hot~ marks.
  void MoveCBuf(int indent, std::string_view cp437, uint16_t attrs);
  void PutChar(int indent, uint8_t ch);
  void PutAttribute(int indent, uint8_t attr);

  const TCell* Data() const { return cells_.data(); }
  const TCell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }

 private:
  std::array<TCell, kMaxViewWidth> cells_{};
};

}  // namespace tv

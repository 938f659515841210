/*
 * Converts between UTF-8 and code page 437 one character at a time, and measures, upper-cases and
 * finds the hot key of texts already in code page 437.
 */
#include "platform/tv/text.h"

#include <span>

#include "platform/console/cp437.h"

namespace tv {

std::string ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    // The lead byte gives the length: 0xC3 starts two bytes. A byte that cannot lead counts as
    // one, so the loop always moves on, and substr shortens a sequence cut off at the end.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    const std::string_view one = utf8.substr(i, length);
    i += length;
    if (length == 1 && lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      continue;
    }
    const auto converted = console::Utf8ToCp437(one);
    out.push_back(converted && converted->size() == 1 ? (*converted)[0] : '?');
  }
  return out;
}

std::string FromCp437(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    const auto code = static_cast<uint8_t>(c);
    if (code >= 0x20 && code < 0x7F) out.push_back(c);
    else console::AppendUtf8(out, console::Cp437ToUnicode(code));
  }
  return out;
}

int CStrLen(std::string_view text) {
  int n = 0;
  // Counts bytes, so the text must already be code page 437: ~F~ile gives 4.
  for (char c : text) n += c != '~';
  return n;
}

uint8_t UpperCp437(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
  switch (ch) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    case 0x87: return 0x80;  // ç
    case 0x82: return 0x90;  // é
    case 0x86: return 0x8F;  // å
    case 0x91: return 0x92;  // æ
    case 0xA4: return 0xA5;  // ñ
    default: return ch;
  }
}

uint8_t HotKey(std::string_view cp437) {
  const auto p = cp437.find('~');
  // A mark on the last byte has no character after it and gives 0.
  if (p == std::string_view::npos || p + 1 >= cp437.size()) return 0;
  return UpperCp437(static_cast<uint8_t>(cp437[p + 1]));
}

}  // namespace tv

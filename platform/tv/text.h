// Texts of the layer: UTF-8 at the interface, code page 437 in the cells, ~hot~ key marks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// A UTF-8 text as code page 437 bytes; a character code page 437 lacks becomes '?'.
std::string ToCp437(std::string_view utf8);

// Code page 437 bytes as UTF-8.
std::string FromCp437(std::string_view cp437);

// Width in cells of a text with ~hot~ marks (the tildes take no cell).
int CStrLen(std::string_view text);

// The hot key of a text: the first character between tildes, in upper case; 0 when none.
uint8_t HotKey(std::string_view cp437);

// Upper case of a code page 437 character, the German umlauts included.
uint8_t UpperCp437(uint8_t ch);

}  // namespace tv

// Code page 437, the PC's own character set, and its Unicode twins.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace console {

// The Unicode character that code page 437 shows for a byte; 00h shows as a blank and the
// control range 01h-1Fh, 7Fh as the PC's glyphs (smileys, arrows, house).
char32_t Cp437ToUnicode(uint8_t code);

// The code page 437 byte for a Unicode character, if it has one.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

// Append the UTF-8 encoding of one character.
void AppendUtf8(std::string& out, char32_t ch);

// Bytes in code page 437 as UTF-8 text.
std::string Cp437ToUtf8(std::span<const uint8_t> bytes);

// A UTF-8 text as code page 437 bytes; nullopt when it is not valid UTF-8 or has a character
// code page 437 lacks.
std::optional<std::string> Utf8ToCp437(std::string_view text);

}  // namespace console

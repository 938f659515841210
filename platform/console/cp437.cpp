/*
 * Converts between code page 437 bytes, Unicode characters and UTF-8 text. The two glyph strings
 * are the source for both directions: the reverse table is built from Cp437ToUnicode on first use
 * and then kept. Whole texts are converted one character at a time, and Utf8ToCp437 gives up at
 * the first character it cannot decode or map.
 */
#include "platform/console/cp437.h"

#include <array>
#include <unordered_map>

namespace console {
namespace {

// Glyphs of 00h-1Fh and 80h-FFh; 20h-7Eh are ASCII and 7Fh is the house.
constexpr std::u32string_view kLow =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view kHigh =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// Codes index these strings directly, so a missing or extra glyph would shift those after it.
static_assert(kLow.size() == 32 && kHigh.size() == 128);

const std::unordered_map<char32_t, uint8_t>& ReverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, uint8_t> map;
    // Counting down lets the lowest code win if two share a character. Code 0 is left to the entry
    // below, which maps U+0000 and not its blank glyph.
    for (int code = 255; code >= 1; --code) map[Cp437ToUnicode(static_cast<uint8_t>(code))] = static_cast<uint8_t>(code);
    map[U'\0'] = 0x00;
    // 0Ah is also the code of ◙, so a line break turned into a byte comes back from Cp437ToUnicode
    // as that glyph.
    map[U'\n'] = 0x0A;  // texts keep their line breaks
    map[U'\r'] = 0x0D;
    map[U'\t'] = 0x09;
    return map;
  }();
  return table;
}

// Decode one UTF-8 character at text[i]; advances i. Returns nullopt for a malformed sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<uint8_t>(text[i]);
  // The top bits of the lead byte give the length: E2h starts three bytes. A stray continuation
  // byte gets 0 and is refused.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
  // The mask strips the length bits. For E2 98 BA it leaves 2, and six bits from each following
  // byte make 98h and then 263Ah, which is ☺.
  char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[i + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return ch;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) {
  if (code < 0x20) return kLow[code];
  if (code < 0x7F) return code;
  if (code == 0x7F) return U'⌂';
  return kHigh[code - 0x80];
}

std::optional<uint8_t> UnicodeToCp437(char32_t ch) {
  // 7Fh is kept out because code page 437 shows a house there; U+007F itself has no code.
  if (ch >= 0x20 && ch < 0x7F) return static_cast<uint8_t>(ch);
  const auto& table = ReverseTable();
  if (auto it = table.find(ch); it != table.end()) return it->second;
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string Cp437ToUtf8(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (uint8_t code : bytes) AppendUtf8(out, Cp437ToUnicode(code));
  return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto ch = DecodeUtf8(text, i);
    if (!ch) return std::nullopt;
    const auto code = UnicodeToCp437(*ch);
    if (!code) return std::nullopt;
    out += static_cast<char>(*code);
  }
  return out;
}

}  // namespace console

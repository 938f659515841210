/*
 * Turns the setting's text into a choice between the real ports and a simulation with a fixed
 * answer byte, accepting only exact lower-case forms of the word.
 */
#include "platform/ports/ioports_setting.h"

#include <string_view>

namespace ports {
namespace {

std::optional<uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  return std::nullopt;
}

}  // namespace

std::optional<IoportsSetting> ParseIoportsSetting(const char* value) {
  if (value == nullptr) return IoportsSetting{};
  constexpr std::string_view kSimulate = "simulate";
  const std::string_view text(value);
  if (text == kSimulate) return IoportsSetting{.Simulate = true};
  // The length is tested first, so the indexing here and below stays inside the text: 8 letters, a
  // colon and 2 digits make 11.
  if (text.size() != kSimulate.size() + 3 || !text.starts_with(kSimulate) || text[kSimulate.size()] != ':') {
    return std::nullopt;
  }
  const auto high = HexDigit(text[kSimulate.size() + 1]);
  const auto low = HexDigit(text[kSimulate.size() + 2]);
  if (!high || !low) return std::nullopt;
  return IoportsSetting{.Simulate = true, .Answer = static_cast<uint8_t>(*high << 4 | *low)};
}

}  // namespace ports

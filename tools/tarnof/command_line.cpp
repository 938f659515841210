/*
 * Matches the two arguments by their first characters and returns nullopt for anything else,
 * leaving the reaction to the caller.
 */
#include "tools/tarnof/command_line.h"

#include <array>
#include <utility>

namespace tarnof {

std::optional<Variant> ParseVariant(std::string_view argument) {
  constexpr std::array kSwitches{
      std::pair{std::string_view("-w95"), Variant::Windows95},
      std::pair{std::string_view("-nt4"), Variant::WindowsNt4},
      std::pair{std::string_view("-os2"), Variant::Os2Warp3},
  };
  for (const auto& [text, variant] : kSwitches) {
    // A prefix match, so -w95x still selects Windows95, while -W95 is not recognised.
    if (argument.starts_with(text)) return variant;
  }
  return std::nullopt;
}

std::optional<uint8_t> ParseDrive(std::string_view argument) {
  // The length is tested first because argument[1] must exist.
  if (argument.size() < 2 || argument[1] != ':') return std::nullopt;
  switch (argument[0]) {
    case 'A':
    case 'a':
      return uint8_t{0x00};
    case 'B':
    case 'b':
      return uint8_t{0x01};
    default:
      return std::nullopt;
  }
}

}  // namespace tarnof

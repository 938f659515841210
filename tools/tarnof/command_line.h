// tarnof's two arguments: the diskette drive and the optional boot code switch, each matched by
// its first characters, case-sensitively.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnof {

// Which of the four blocks of TARNOF.DAT is written.
enum class Variant : int {
  Generic = 0,
  Windows95 = 1,
  WindowsNt4 = 2,
  Os2Warp3 = 3,
};

// "-w95", "-nt4", "-os2" in the first four characters; anything after them is ignored.
std::optional<Variant> ParseVariant(std::string_view argument);

// "A:"/"a:" is BIOS drive 00h, "B:"/"b:" 01h; anything after the colon is ignored.
std::optional<uint8_t> ParseDrive(std::string_view argument);

}  // namespace tarnof

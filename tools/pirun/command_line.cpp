/*
 * Turns pirun's arguments into a disk and a timer value. ArgumentText joins them into one text,
 * from which SelectDisk and Minutes each read fixed positions, and StandbyTimerValue converts the
 * minutes for the drive.
 */
#include "tools/pirun/command_line.h"

#include <algorithm>
#include <array>

#include "platform/ports/channel_ports.h"
#include "tools/pirun/texts.h"

namespace pirun {
namespace {

constexpr uint8_t kMaster = 0xA0;  // bits 7 and 5 set, drive 0, head 0, C/H/S addressing
constexpr uint8_t kSlave = 0xB0;   // the same for drive 1

constexpr std::array<Disk, 4> kDisks = {{
    {'a', ports::kPrimaryBase, kMaster, texts::kPrimaryMaster},
    {'b', ports::kPrimaryBase, kSlave, texts::kPrimarySlave},
    {'c', ports::kSecondaryBase, kMaster, texts::kSecondaryMaster},
    {'d', ports::kSecondaryBase, kSlave, texts::kSecondarySlave},
}};

// Being no digit, it keeps a one-digit time from gaining a second digit.
constexpr char kTerminator = ' ';

// The digit at a position (from 1), if the text is that long and holds one there.
std::optional<int> DigitAt(std::string_view text, std::size_t position) {
  if (position > text.size()) return std::nullopt;
  const char c = text[position - 1];
  if (c < '0' || c > '9') return std::nullopt;
  return c - '0';
}

}  // namespace

std::string ArgumentText(const std::vector<std::string_view>& args) {
  std::string text;
  for (std::string_view arg : args) {
    text += arg;
    text += kTerminator;
  }
  return text;
}

std::optional<Disk> SelectDisk(std::string_view argument_text) {
  if (argument_text.empty()) return std::nullopt;
  const auto disk = std::find_if(kDisks.begin(), kDisks.end(),
                                 [&](const Disk& d) { return d.Letter == argument_text.front(); });
  if (disk == kDisks.end()) return std::nullopt;
  return *disk;
}

// "a 15 " gives 10 * 1 + 5 = 15. In "a 5 " position 4 is the terminator, so the 5 counts as the
// whole number. "a 45 " gives 45, cut to 21.
int Minutes(std::string_view argument_text) {
  const auto tens = DigitAt(argument_text, 3);
  const auto ones = DigitAt(argument_text, 4);
  int minutes = 0;
  if (ones) minutes = *ones + (tens ? 10 * *tens : 0);
  else if (tens) minutes = *tens;
  return std::min(minutes, kMaxMinutes);
}

// Twelve units of 5 seconds make a minute. 21 * 12 = 252 still fits a byte, while 22 * 12 = 264
// would wrap to 8, so callers must keep to kMaxMinutes.
uint8_t StandbyTimerValue(int minutes) { return static_cast<uint8_t>(minutes * 12); }

}  // namespace pirun

// pirun's command line: the disk letter and the minutes, read by position from the argument
// text, the arguments laid end to end, each followed by one terminator that is no digit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pirun {

// One of the four IDE disks: its channel's base port, what selects it in the drive/head
// register, and how the line names it.
struct Disk {
  char Letter;
  uint16_t Base;
  uint8_t DriveHead;
  std::string_view LineStart;
};

inline constexpr int kMaxMinutes = 21;

// "a 5" gives "a 5 ": position 1 is 'a', positions 3 and 4 are '5' and the terminator.
std::string ArgumentText(const std::vector<std::string_view>& args);

// Position 1 (lower case a to d only); the rest of the first argument is ignored.
std::optional<Disk> SelectDisk(std::string_view argument_text);

// From positions 3 and 4; no digit there (or a text too short to have them) means 0, the timer
// switched off; more than 21 becomes 21.
int Minutes(std::string_view argument_text);

// The sector count for the IDLE command: the timer period in units of 5 seconds.
uint8_t StandbyTimerValue(int minutes);

}  // namespace pirun

/*
 * Parses drive map text in three steps: a list is cut at ':', each item at ',', and a chs= value
 * at '/'. Errors do not stop the list. They are stored as text in the item concerned, so later
 * items keep their positions, and a caller has to look at Problem before using an item.
 */
#include "platform/bios/drive_map.h"

#include <charconv>

namespace bios {
namespace {

std::optional<unsigned> ParseCount(std::string_view text, unsigned low, unsigned high) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: from_chars stops at the first other character, so "63x" leaves
  // end short of the text's end and is refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// "C/H/S" as counts: cylinders 1-1024, heads 1-256, sectors per track 1-63.
std::optional<disk::DiskGeometry> ParseChs(std::string_view text) {
  const auto first = text.find('/');
  // A missing first slash carries npos over into second, so one test covers both. A third slash
  // ends up in the sector text, as in "80/2/18/1", and ParseCount refuses it there.
  const auto second = first == std::string_view::npos ? first : text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto cylinders = ParseCount(text.substr(0, first), 1, 1024);
  const auto heads = ParseCount(text.substr(first + 1, second - first - 1), 1, 256);
  const auto sectors = ParseCount(text.substr(second + 1), 1, 63);
  if (!cylinders || !heads || !sectors) return std::nullopt;
  // Counts become highest values for cylinder and head, while sectors stay as they are because
  // they are numbered from 1: "80/2/18" gives 79/1/18.
  return disk::DiskGeometry{.MaxCylinder = static_cast<uint16_t>(*cylinders - 1),
                            .MaxHead = static_cast<uint8_t>(*heads - 1),
                            .SectorsPerTrack = static_cast<uint8_t>(*sectors)};
}

}  // namespace

DriveItem ParseDriveItem(std::string_view text) {
  DriveItem item;
  item.Text = std::string(text);
  const auto comma = text.find(',');
  item.Path = std::string(text.substr(0, comma));
  if (item.Path.empty()) item.Problem = "no path given";

  std::string_view options = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  // Stops at the first problem, so that is the one reported. A trailing comma yields an empty
  // option, which counts as unknown; a repeated chs= replaces the earlier one.
  while (comma != std::string_view::npos && item.Problem.empty()) {
    const auto next = options.find(',');
    const std::string_view option = options.substr(0, next);
    if (option == "ro") {
      item.ReadOnly = true;
    } else if (option.starts_with("chs=")) {
      item.Geometry = ParseChs(option.substr(4));
      if (!item.Geometry) {
        item.Problem = "'" + std::string(option) +
                       "' is no geometry (chs=CYLINDERS/HEADS/SECTORS, at most 1024/256/63)";
      }
    } else {
      item.Problem = "unknown option '" + std::string(option) + "' (known: ro, chs=C/H/S)";
    }
    if (next == std::string_view::npos) break;
    options = options.substr(next + 1);
  }
  return item;
}

std::vector<DriveItem> ParseDriveList(std::string_view text) {
  std::vector<DriveItem> items;
  if (text.empty()) return items;
  // Empty pieces are kept: "a::b" gives three items, the middle one with the problem "no path
  // given".
  for (;;) {
    const auto colon = text.find(':');
    items.push_back(ParseDriveItem(text.substr(0, colon)));
    if (colon == std::string_view::npos) break;
    text = text.substr(colon + 1);
  }
  return items;
}

}  // namespace bios

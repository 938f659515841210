// The drive map: which files or devices are the BIOS drives. An item is a path optionally
// followed by ",ro" and ",chs=C/H/S" (counts); a list separates items with ':' like PATH.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/chs.h"

namespace bios {

enum class DriveKind { Floppy, HardDisk };

struct DriveItem {
  std::string Text;  // the item as given, for messages
  std::string Path;
  bool ReadOnly = false;
  std::optional<disk::DiskGeometry> Geometry;  // from chs=
  std::string Problem;                         // why the item is unusable; empty when it is fine
};

// One item; a malformed one keeps its place in the list and carries its Problem.
DriveItem ParseDriveItem(std::string_view text);

// A whole variable's value; an empty value is an empty list.
std::vector<DriveItem> ParseDriveList(std::string_view text);

}  // namespace bios

// The BIOS disk services on Linux: floppies 00h, 01h, ... and hard disks 80h, 81h, ... backed
// by image files, block devices or memory. Requests are decoded here, once, into a sector number
// and handed to the drive's back end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/bios_disk.h"
#include "platform/bios/drive_backend.h"
#include "platform/bios/drive_map.h"

namespace bios {

class StandInBios final : public disk::BiosDiskServices {
 public:
  StandInBios() = default;

  // Drives are numbered in the order they are added, per kind. A drive given as an item is
  // opened when it is first used (or by OpenAll).
  void AddItem(DriveKind kind, DriveItem item);
  void AddBackend(DriveKind kind, std::unique_ptr<DriveBackend> backend,
                  std::optional<disk::DiskGeometry> geometry = std::nullopt, std::string name = "memory");

  // The drives of BIOS_FLOPPIES and BIOS_DISKS; where a variable is unset, the machine's own.
  static std::unique_ptr<StandInBios> FromEnvironment();

  // Drive lists in the variables' form; nullopt stands for the machine's own drives.
  static std::unique_ptr<StandInBios> FromLists(std::optional<std::string_view> floppies,
                                                std::optional<std::string_view> disks);

  // One item each, as the editor's --floppy and --disk options give them.
  static std::unique_ptr<StandInBios> FromItems(const std::vector<std::string>& floppies,
                                                const std::vector<std::string>& disks);

  int Count(DriveKind kind) const;

  // Open every drive now. Returns one message per drive that cannot be opened even for reading
  // ("ITEM: reason"); the machine's own drives are never listed.
  std::vector<std::string> OpenAll();

  // Why transfers to this drive fail, for a one-line message; empty when nothing is known.
  std::string ProblemOf(uint8_t drive);

  disk::DriveParameters GetDriveParameters(uint8_t drive) override;
  disk::BiosStatus ReadSector(uint8_t drive, disk::ChsAddress chs, disk::SectorBytes buffer) override;
  disk::BiosStatus WriteSector(uint8_t drive, disk::ChsAddress chs, disk::ConstSectorBytes buffer) override;

 private:
  struct Drive {
    DriveKind Kind = DriveKind::HardDisk;
    DriveItem Item;
    bool MachineOwn = false;  // not named by the user: never a start-up error
    bool Opened = false;
    std::unique_ptr<DriveBackend> Backend;
    disk::DiskGeometry Geometry;
    std::string Problem;
  };

  Drive* Find(uint8_t drive);
  Drive* Ready(uint8_t drive);  // opened and usable, or nullptr
  void Open(Drive& drive);
  std::optional<uint64_t> SectorNumber(const Drive& drive, disk::ChsAddress chs) const;

  std::vector<Drive> floppies_;
  std::vector<Drive> disks_;
  void AddMachineDrives(DriveKind kind);
};

}  // namespace bios

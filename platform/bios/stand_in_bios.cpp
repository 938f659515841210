/*
 * Turns a BIOS drive number and a cylinder, head and sector address into a sector number for a
 * back end. Drives are collected from the environment, lists, items or the machine itself into one
 * vector per kind, and a drive's place there is its number. Opening is put off: transfers and
 * parameter queries go through Ready, which finds the drive and runs Open on it. Open does its
 * work once and leaves either a back end with its geometry or a problem text.
 */
#include "platform/bios/stand_in_bios.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/bios/geometry.h"
#include "platform/bios/image_drive.h"

namespace bios {

using disk::BiosStatus;

void StandInBios::AddItem(DriveKind kind, DriveItem item) {
  Drive drive;
  drive.Kind = kind;
  drive.Item = std::move(item);
  (kind == DriveKind::Floppy ? floppies_ : disks_).push_back(std::move(drive));
}

void StandInBios::AddBackend(DriveKind kind, std::unique_ptr<DriveBackend> backend,
                             std::optional<disk::DiskGeometry> geometry, std::string name) {
  Drive drive;
  drive.Kind = kind;
  // The name is copied here first because the next line moves it away.
  drive.Item.Text = name;
  drive.Item.Path = std::move(name);
  drive.Item.Geometry = geometry;
  drive.Backend = std::move(backend);
  auto& list = kind == DriveKind::Floppy ? floppies_ : disks_;
  list.push_back(std::move(drive));
  // The back end is already there, so opening now only settles the geometry. It must be done on
  // the list's element, as the local drive has been moved from.
  Open(list.back());
}

std::unique_ptr<StandInBios> StandInBios::FromEnvironment() {
  const auto variable = [](const char* name) -> std::optional<std::string_view> {
    const char* value = std::getenv(name);
    // A variable that is set but empty still counts as a list, so it does not bring in the
    // machine's own drives.
    return value == nullptr ? std::nullopt : std::optional<std::string_view>(value);
  };
  return FromLists(variable("BIOS_FLOPPIES"), variable("BIOS_DISKS"));
}

std::unique_ptr<StandInBios> StandInBios::FromLists(std::optional<std::string_view> floppies,
                                                    std::optional<std::string_view> disks) {
  auto bios = std::make_unique<StandInBios>();
  for (auto [kind, list] : {std::pair{DriveKind::Floppy, floppies}, std::pair{DriveKind::HardDisk, disks}}) {
    if (!list) {
      bios->AddMachineDrives(kind);
      continue;
    }
    for (DriveItem& item : ParseDriveList(*list)) bios->AddItem(kind, std::move(item));
  }
  return bios;
}

// Unlike FromLists, this does not look for the machine's own drives: an empty vector means no
// drives of that kind.
std::unique_ptr<StandInBios> StandInBios::FromItems(const std::vector<std::string>& floppies,
                                                    const std::vector<std::string>& disks) {
  auto bios = std::make_unique<StandInBios>();
  for (const auto& item : floppies) bios->AddItem(DriveKind::Floppy, ParseDriveItem(item));
  for (const auto& item : disks) bios->AddItem(DriveKind::HardDisk, ParseDriveItem(item));
  return bios;
}

// /dev/fd0 and /dev/fd1 where they exist; whole disks of /sys/block in name order.
void StandInBios::AddMachineDrives(DriveKind kind) {
  std::vector<std::string> paths;
  std::error_code error;
  if (kind == DriveKind::Floppy) {
    for (const char* path : {"/dev/fd0", "/dev/fd1"}) {
      if (std::filesystem::exists(path, error)) paths.emplace_back(path);
    }
  } else {
    // These are prefixes, not whole names: "loop" leaves out loop0 as well as loop12.
    constexpr std::array kSkipped{"loop", "ram", "zram", "sr", "dm-", "md", "fd", "nbd"};
    std::vector<std::string> names;
    // With the error code passed in, a /sys/block that cannot be opened gives an empty range, and
    // so no disks, instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/block", error)) {
      const std::string name = entry.path().filename().string();
      if (std::none_of(kSkipped.begin(), kSkipped.end(), [&](const char* prefix) { return name.starts_with(prefix); })) {
        names.push_back(name);
      }
    }
    // Directory order is unspecified, and the order here decides the drive numbers: sda before sdb
    // makes them 80h and 81h. The comparison is by text, so sdaa comes before sdb.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) paths.push_back("/dev/" + name);
  }
  for (auto& path : paths) {
    DriveItem item;
    item.Text = item.Path = path;
    AddItem(kind, std::move(item));
    (kind == DriveKind::Floppy ? floppies_ : disks_).back().MachineOwn = true;
  }
}

int StandInBios::Count(DriveKind kind) const {
  return static_cast<int>((kind == DriveKind::Floppy ? floppies_ : disks_).size());
}

std::vector<std::string> StandInBios::OpenAll() {
  std::vector<std::string> problems;
  for (auto* list : {&floppies_, &disks_}) {
    for (Drive& drive : *list) {
      Open(drive);
      // Only drives the user named are reported; one of the machine's own that fails keeps its
      // problem text for ProblemOf.
      if (!drive.Backend && !drive.MachineOwn) problems.push_back(drive.Item.Text + ": " + drive.Problem);
    }
  }
  return problems;
}

void StandInBios::Open(Drive& drive) {
  if (drive.Opened) return;
  // Set before anything can fail, so a failed drive is not tried again on each transfer and its
  // first problem text stays.
  drive.Opened = true;
  if (!drive.Item.Problem.empty()) {
    drive.Problem = drive.Item.Problem;
    return;
  }
  if (!drive.Backend) {
    auto opened = OpenImageDrive(drive.Item.Path, drive.Item.ReadOnly);
    if (auto* failure = std::get_if<OpenFailure>(&opened)) {
      drive.Problem = failure->Reason;
      return;
    }
    drive.Backend = std::move(std::get<std::unique_ptr<DriveBackend>>(opened));
  }

  std::array<uint8_t, disk::kSectorSize> first{};
  const uint64_t sectors = drive.Backend->SectorCount();
  // Sector 0 is passed on only if it was really read; otherwise DetermineGeometry gets a null
  // pointer, not a buffer of zeros that looks like data. This read reaches the back end, so a
  // MemoryDrive with sectors counts one read before its first transfer.
  const bool readable = sectors > 0 && drive.Backend->Read(0, first) == BiosStatus::Success;
  drive.Geometry = DetermineGeometry(GeometryFacts{.Kind = drive.Kind,
                                                   .SectorCount = sectors,
                                                   .Given = drive.Item.Geometry,
                                                   .FirstSector = readable ? first.data() : nullptr,
                                                   .Kernel = drive.Backend->KernelGeometryHint()});
  // The lower bound of 1 rejects an empty image even if the geometry has 0 sectors per track. With
  // 18 per track, an image of 17 sectors is refused and one of 18 is kept.
  if (sectors < std::max<uint64_t>(drive.Geometry.SectorsPerTrack, 1)) {
    drive.Problem = sectors == 0 ? "the image is empty" : "the image is smaller than one track";
    // Without a back end Ready returns nullptr, so transfers report NotReady from now on.
    drive.Backend.reset();
    drive.Geometry = {};
  }
}

// The pointer leads into a vector, so it holds only until another drive of that kind is added.
StandInBios::Drive* StandInBios::Find(uint8_t drive) {
  auto& list = drive < disk::kFirstHardDisk ? floppies_ : disks_;
  // Hard disk numbers start at kFirstHardDisk: 81h becomes index 1 of disks_.
  const std::size_t index = drive < disk::kFirstHardDisk ? drive : drive - disk::kFirstHardDisk;
  return index < list.size() ? &list[index] : nullptr;
}

StandInBios::Drive* StandInBios::Ready(uint8_t number) {
  Drive* drive = Find(number);
  if (drive == nullptr) return nullptr;
  Open(*drive);
  return drive->Backend ? drive : nullptr;
}

std::string StandInBios::ProblemOf(uint8_t number) {
  Drive* drive = Find(number);
  if (drive == nullptr) {
    const bool floppy = number < disk::kFirstHardDisk;
    const std::size_t count = floppy ? floppies_.size() : disks_.size();
    return std::string(floppy ? "no floppy drive " : "no hard disk ") +
           std::to_string(floppy ? number : number - disk::kFirstHardDisk) + ": " +
           (floppy ? "BIOS_FLOPPIES" : "BIOS_DISKS") + " names " + std::to_string(count);
  }
  // Opening here gives a real answer even when no transfer has been tried yet.
  Open(*drive);
  return drive->Problem.empty() ? std::string() : drive->Item.Text + ": " + drive->Problem;
}

disk::DriveParameters StandInBios::GetDriveParameters(uint8_t number) {
  disk::DriveParameters parameters;
  // The count is a single byte, so it is capped: 256 drives would otherwise wrap to 0. It is
  // filled in even when this drive is absent or cannot be opened; the geometry then keeps its
  // default.
  parameters.DriveCount = static_cast<uint8_t>(std::min<std::size_t>(
      (number < disk::kFirstHardDisk ? floppies_ : disks_).size(), 255));
  if (Drive* drive = Ready(number)) parameters.Geometry = drive->Geometry;
  return parameters;
}

std::optional<uint64_t> StandInBios::SectorNumber(const Drive& drive, disk::ChsAddress chs) const {
  const disk::DiskGeometry& g = drive.Geometry;
  // MaxCylinder and MaxHead are the highest valid numbers, counted from 0, while sectors count
  // from 1, so sector 0 is refused.
  if (chs.Cylinder > g.MaxCylinder || chs.Head > g.MaxHead || chs.Sector == 0 || chs.Sector > g.SectorsPerTrack) {
    return std::nullopt;
  }
  // With MaxHead 1 and 18 sectors per track, cylinder 1, head 0, sector 1 gives (1 * 2 + 0) * 18 +
  // 1 - 1 = 36. The cast makes the whole sum 64 bits wide.
  const uint64_t sector = (uint64_t{chs.Cylinder} * (g.MaxHead + 1u) + chs.Head) * g.SectorsPerTrack + chs.Sector - 1;
  // The geometry may describe more sectors than the back end holds, so fitting the geometry is not
  // enough.
  if (sector >= drive.Backend->SectorCount()) return std::nullopt;
  return sector;
}

BiosStatus StandInBios::ReadSector(uint8_t number, disk::ChsAddress chs, disk::SectorBytes buffer) {
  Drive* drive = Ready(number);
  if (drive == nullptr) return BiosStatus::NotReady;
  const auto sector = SectorNumber(*drive, chs);
  if (!sector) return BiosStatus::SectorNotFound;
  return drive->Backend->Read(*sector, buffer);
}

BiosStatus StandInBios::WriteSector(uint8_t number, disk::ChsAddress chs, disk::ConstSectorBytes buffer) {
  Drive* drive = Ready(number);
  if (drive == nullptr) return BiosStatus::NotReady;
  // Checked before the address, so a write-protected drive reports WriteProtected even for a
  // sector that does not exist.
  if (!drive->Backend->IsWritable()) return BiosStatus::WriteProtected;
  const auto sector = SectorNumber(*drive, chs);
  if (!sector) return BiosStatus::SectorNotFound;
  return drive->Backend->Write(*sector, buffer);
}

}  // namespace bios

/*
 * Copies one sector between a disk and an image file, through a single 512-byte buffer that
 * Session holds. Run checks the arguments, asks for confirmation in write mode and then reads the
 * drive's first sector into that buffer. In read mode this sector is saved directly, or its
 * partition table leads to the boot sector that is saved instead. In write mode the image file
 * replaces the buffer before it is written and read back. Failures become a printed text and an
 * exit code, which the callers pass up unchanged.
 */
#include "tools/bemlix/bemlix.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>

#include "disk/mbr.h"
#include "tools/bemlix/texts.h"

namespace bemlix {
namespace {

// Partition1 to Partition4 must stay adjacent and in this order, because ChosenEntry computes the
// entry number from their distance.
enum class Mode { MasterBootRecord, ActivePartition, Partition1, Partition2, Partition3, Partition4, Floppy };

struct Switch {
  std::string_view Text;
  Mode Selects;
};

// Each text must be exactly four characters long, since ModeOf compares it with the first four of
// the argument.
constexpr std::array kSwitches{
    Switch{"-mbr", Mode::MasterBootRecord}, Switch{"-bss", Mode::ActivePartition}, Switch{"-bs1", Mode::Partition1},
    Switch{"-bs2", Mode::Partition2},       Switch{"-bs3", Mode::Partition3},      Switch{"-bs4", Mode::Partition4},
    Switch{"-fdx", Mode::Floppy},
};

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Only the first four characters count: -mbrx selects -mbr.
std::optional<Mode> ModeOf(std::string_view argument) {
  // A shorter argument such as -bs could match no switch.
  if (argument.size() < 4) return std::nullopt;
  for (const Switch& candidate : kSwitches) {
    if (argument.substr(0, 4) == candidate.Text) return candidate.Selects;
  }
  return std::nullopt;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The result is null when the file cannot be opened, and unique_ptr then does not call fclose.
File OpenFile(const std::string& name, const char* mode) { return File(std::fopen(name.c_str(), mode), &std::fclose); }

// Holds the state of one run. The BIOS services and the console are kept by reference and must
// outlive it. The buffer has one sector's room, so every successful Read or LoadFrom replaces what
// was there before.
class Session {
 public:
  Session(disk::BiosDiskServices& bios, const Console& console, int number)
      : bios_(bios), console_(console), number_(number) {}

  void Print(std::string_view text) const { console_.Print(text); }
  void PrintNumber(unsigned value) const { console_.Print(std::to_string(value)); }

  int Fail(std::string_view text) const {
    Print(text);
    return kExitError;
  }
  // The text shows number_, the number the user typed, while ExplainFailure gets the BIOS drive
  // number, which for hard disks is offset by kFirstHardDisk.
  int FailDrive(std::string_view text, uint8_t drive) const {
    Print(text);
    PrintNumber(static_cast<unsigned>(number_));
    Print(texts::kNumberEnd);
    console_.ExplainFailure(drive);
    return kExitError;
  }
  int FailFile(std::string_view text, const std::string& name) const {
    Print(text);
    Print(name);
    Print(texts::kNameEnd);
    return kExitError;
  }

  bool Read(uint8_t drive, disk::ChsAddress chs) {
    return disk::BiosDisk(bios_, disk::kBiosRead, drive, chs.Head, chs.Cylinder, chs.Sector, 1, buffer_.data()) == 0;
  }

  // A write counts only when the sector reads back as written.
  bool Write(uint8_t drive, disk::ChsAddress chs) {
    if (disk::BiosDisk(bios_, disk::kBiosWrite, drive, chs.Head, chs.Cylinder, chs.Sector, 1, buffer_.data()) != 0) {
      return false;
    }
    // The sector is read back into its own array; reading into buffer_ would destroy the data it
    // has to be compared with.
    std::array<uint8_t, disk::kSectorSize> readBack{};
    return disk::BiosDisk(bios_, disk::kBiosRead, drive, chs.Head, chs.Cylinder, chs.Sector, 1, readBack.data()) == 0 &&
           readBack == buffer_;
  }

  // Read mode's end: the buffer into a new image file. Returns 0 or the exit code of a failure.
  int SaveTo(const std::string& name, std::string_view createError) const {
    // Mode "wb" empties an existing file of that name, so a failure after this point does not
    // bring its old content back.
    File file = OpenFile(name, "wb");
    if (!file) return FailFile(createError, name);
    const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), file.get()) == buffer_.size();
    // Buffered bytes may reach the file only on closing, so a full disk can first show here.
    // release() hands the stream over, which keeps the unique_ptr from closing it a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) return FailFile(texts::kWriteFileError, name);
    return 0;
  }

  // Write mode's start: the image file's first 512 bytes into the buffer.
  int LoadFrom(const std::string& name) {
    File file = OpenFile(name, "rb");
    if (!file) return FailFile(texts::kReadFileError, name);
    // Reading into a local array leaves buffer_ unchanged when the file turns out too short.
    std::array<uint8_t, disk::kSectorSize> bytes{};
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
      return FailFile(texts::kShortFileError, name);
    }
    buffer_ = bytes;
    return 0;
  }

  // Shows whatever was transferred last: the drive's first sector after Run's Read, something else
  // after a later Read or LoadFrom.
  disk::ConstSectorBytes Buffer() const { return buffer_; }

 private:
  disk::BiosDiskServices& bios_;
  const Console& console_;
  int number_;
  std::array<uint8_t, disk::kSectorSize> buffer_{};
};

// In C/H/S addresses cylinders and heads count from 0, but sectors from 1.
constexpr disk::ChsAddress kFirstSector{.Cylinder = 0, .Head = 0, .Sector = 1};

// Master boot record or floppy boot sector: both are the drive's first sector.
int CopyFirstSector(Session& session, const std::string& name, bool writeMode, bool floppy, uint8_t drive, int number) {
  session.Print(floppy ? texts::kFloppyHeader : texts::kDiskHeader);
  session.PrintNumber(static_cast<unsigned>(number));
  session.Print(floppy ? texts::kFloppyHeaderEnd : texts::kMbrHeaderEnd);
  if (!writeMode) {
    // The buffer already holds this sector from Run's Read, so it is saved without another disk
    // access. SaveTo returns 0 on success, and any other value is the exit code.
    if (int failed = session.SaveTo(name, texts::kCreateError)) return failed;
  } else {
    if (int failed = session.LoadFrom(name)) return failed;
    if (!session.Write(drive, kFirstSector)) {
      return session.FailDrive(floppy ? texts::kWriteFloppyError : texts::kWriteHardDiskError, drive);
    }
  }
  session.Print(texts::kOk);
  return kExitDone;
}

// Gives the partition table entry, counted from 1, and expects only the five partition modes. For
// -bs3 the enum values give 4 - 2 + 1 = 3. For -bss the first entry marked active wins, and
// nullopt means that none is.
std::optional<int> ChosenEntry(Mode mode, disk::ConstSectorBytes mbr) {
  if (mode != Mode::ActivePartition) return static_cast<int>(mode) - static_cast<int>(Mode::Partition1) + 1;
  for (int entry = 1; entry <= disk::kPrimaryEntryCount; ++entry) {
    if (disk::EntryOf(mbr, entry).IsActive()) return entry;
  }
  return std::nullopt;
}

// Expects the master boot record in the session's buffer, so it must run before anything else is
// loaded there.
int CopyPartitionBootSector(Session& session, const std::string& name, bool writeMode, Mode mode, uint8_t drive,
                            int number) {
  const auto entryNumber = ChosenEntry(mode, session.Buffer());
  if (!entryNumber) return session.Fail(texts::kNoActivePartition);
  const auto entry = disk::EntryOf(session.Buffer(), *entryNumber);
  // Extended and empty entries are refused in both modes, before the header is printed and before
  // the image file or the partition is touched.
  switch (entry.Type()) {
    case disk::kTypeExtended: return session.Fail(texts::kExtended);
    case disk::kTypeExtendedLba: return session.Fail(texts::kExtendedLba);
    case disk::kTypeEmpty: return session.Fail(texts::kInvalidPartition);
    default: break;
  }
  // Start and type are taken out while the buffer still holds the partition table; the Read or
  // LoadFrom below overwrites it.
  const disk::ChsAddress start = entry.Start();
  const unsigned type = entry.Type();

  session.Print(texts::kDiskHeader);
  session.PrintNumber(static_cast<unsigned>(number));
  session.Print(texts::kPartitionHeader);
  session.PrintNumber(static_cast<unsigned>(*entryNumber));
  session.Print(texts::kStartHeader);
  session.PrintNumber(start.Cylinder);
  session.Print(", ");
  session.PrintNumber(start.Head);
  session.Print(", ");
  session.PrintNumber(start.Sector);
  session.Print(texts::kTypeHeader);
  session.PrintNumber(type);
  session.Print(texts::kHeaderClose);

  if (!writeMode) {
    // From here on the buffer holds the partition's boot sector, which is what SaveTo writes out.
    if (!session.Read(drive, start)) return session.FailDrive(texts::kReadHardDiskError, drive);
    if (int failed = session.SaveTo(name, texts::kCreateErrorPartition)) return failed;
  } else {
    // The image is loaded in full before the disk is written, so a missing or short file leaves
    // the partition as it was.
    if (int failed = session.LoadFrom(name)) return failed;
    if (!session.Write(drive, start)) return session.FailDrive(texts::kWriteHardDiskError, drive);
  }
  session.Print(texts::kOk);
  return kExitDone;
}

}  // namespace

// The arguments are the file, the drive, the switch and optionally -w. They are checked in the
// order count, drive, switch, and no disk is accessed until all have passed. A fourth argument
// that does not start with -w leaves the run in read mode.
int Run(const std::vector<std::string>& args, disk::BiosDiskServices& bios, const Console& console) {
  const bool writeMode = args.size() == 4 && args[3].starts_with("-w");
  if (args.size() != 3 && args.size() != 4) {
    console.Print(texts::kUsage);
    return kExitError;
  }

  const std::string& driveArgument = args[1];
  // This check comes before the one on the first character, so 12 is reported as an invalid drive
  // rather than answered with the usage text. A non-digit in second place is ignored: 1x means
  // drive 1.
  if (driveArgument.size() >= 2 && IsDigit(driveArgument[1])) {
    console.Print(texts::kInvalidDrive);
    return kExitError;
  }
  if (driveArgument.empty() || !IsDigit(driveArgument[0])) {
    console.Print(texts::kUsage);
    return kExitError;
  }
  const int number = driveArgument[0] - '0';
  // Leaves 0 to 8 as valid numbers.
  if (number == 9) {
    console.Print(texts::kInvalidDrive);
    return kExitError;
  }

  const auto mode = ModeOf(args[2]);
  if (!mode) {
    console.Print(texts::kUnknownSwitch);
    return kExitError;
  }

  if (writeMode) {
    console.Print(texts::kConfirmation);
    // Only a lower case j goes on. Every other key, and the -1 at end of input, ends the run with
    // exit code 0 and the disk untouched.
    if (console.ReadKey() != 'j') return kExitDone;
  }

  const bool floppy = *mode == Mode::Floppy;
  // Floppy drives count from 0 and hard disks from kFirstHardDisk, so the same typed number means
  // different drives depending on the switch.
  const auto drive = static_cast<uint8_t>(floppy ? number : disk::kFirstHardDisk + number);
  Session session(bios, console, number);
  // Read in write mode too: the partition modes need its table to find their target, and an
  // unreadable drive stops the run before the image file is opened.
  if (!session.Read(drive, kFirstSector)) return session.FailDrive(texts::kReadDriveError, drive);

  const std::string& name = args[0];
  if (floppy || *mode == Mode::MasterBootRecord) return CopyFirstSector(session, name, writeMode, floppy, drive, number);
  return CopyPartitionBootSector(session, name, writeMode, *mode, drive, number);
}

}  // namespace bemlix

/*
 * Replaces the boot code on a diskette: Run reads one sector, lays a block from the data file over
 * part of it, asks the user, and writes the sector back. The arguments, the sector and the data
 * file are all dealt with before the question, so a failure there leaves the diskette unwritten.
 * WriteAndCheck then makes the only write and compares what comes back, and ExplainTransfer words
 * the reason when a transfer fails.
 */
#include "tools/tarnof/tarnof.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "tools/tarnof/command_line.h"
#include "tools/tarnof/data_file.h"
#include "tools/tarnof/texts.h"

namespace tarnof {
namespace {

std::string StatusReason(uint8_t status) {
  switch (static_cast<disk::BiosStatus>(status)) {
    case disk::BiosStatus::WriteProtected:
      return "write-protected";
    case disk::BiosStatus::SectorNotFound:
      return "sector not found";
    case disk::BiosStatus::NotReady:
      return "no medium";
    default:
      return "failed";
  }
}

// Why a transfer failed: the drive's own problem when it has one, else the BIOS status.
void ExplainTransfer(const Console& console, uint8_t drive, uint8_t status) {
  std::string problem = console.ProblemOf(drive);
  if (problem.empty()) {
    // The longest text, "drive A: status 04h, sector not found", takes 37 characters, so it fits
    // with its closing zero.
    char line[64];
    std::snprintf(line, sizeof line, "drive %c: status %02Xh, %s", drive == 0 ? 'A' : 'B', status,
                  StatusReason(status).c_str());
    problem = line;
  }
  console.Explain(problem);
}

constexpr uint8_t kMismatch = 0xFF;  // not a BIOS status: the sector did not read back as written

// The sector counts as written only when it reads back as written.
uint8_t WriteAndCheck(disk::BiosDiskServices& bios, uint8_t drive, const std::array<uint8_t, disk::kSectorSize>& sector) {
  // The transfer call gets a writable pointer for both directions, so the const sector is copied
  // and stays intact for the comparison.
  std::array<uint8_t, disk::kSectorSize> copy = sector;
  const uint8_t written = disk::BiosDisk(bios, disk::kBiosWrite, drive, 0, 0, 1, 1, copy.data());
  if (written != 0) return written;
  std::array<uint8_t, disk::kSectorSize> readBack{};
  const uint8_t read = disk::BiosDisk(bios, disk::kBiosRead, drive, 0, 0, 1, 1, readBack.data());
  if (read != 0) return read;
  return readBack == sector ? 0 : kMismatch;
}

}  // namespace

int Run(const std::vector<std::string_view>& args, std::string_view pathVariable, disk::BiosDiskServices& bios,
        const Console& console) {
  const auto fail = [&](std::string_view text) {
    console.Print(text);
    return kExitError;
  };
  if (args.size() != 1 && args.size() != 2) return fail(kUsage);

  // The switch is judged before the drive.
  Variant variant = Variant::Generic;
  // With both arguments wrong, the user therefore sees kUnknownSwitch and not kWrongDrive.
  if (args.size() == 2) {
    const auto parsed = ParseVariant(args[1]);
    if (!parsed) return fail(kUnknownSwitch);
    variant = *parsed;
  }
  const auto drive = ParseDrive(args[0]);
  if (!drive) return fail(kWrongDrive);
  const bool driveA = *drive == 0;

  std::array<uint8_t, disk::kSectorSize> sector{};
  const uint8_t read = disk::BiosDisk(bios, disk::kBiosRead, *drive, 0, 0, 1, 1, sector.data());
  if (read != 0) {
    ExplainTransfer(console, *drive, read);
    return fail(driveA ? kReadErrorA : kReadErrorB);
  }

  const auto file = FindDataFile(pathVariable);
  if (!file) {
    console.Explain("TARNOF.DAT is neither in the current folder nor in a folder of PATH");
    return fail(kOpenError);
  }
  const BlockRead block = ReadBootCodeBlock(*file, variant);
  if (block.Result != BlockReadResult::Ok) {
    console.Explain(block.Detail);
    return fail(block.Result == BlockReadResult::NotOpened ? kOpenError : kShortDataFile);
  }
  // Bytes before kBlockOffsetInSector stay as read from the diskette. Offset plus block length
  // must not exceed kSectorSize, or the copy runs past the array.
  std::copy(block.Block.begin(), block.Block.end(), sector.begin() + kBlockOffsetInSector);

  console.Print(kQuestion);
  // Only a small 'j' goes on; 'J' and the -1 at end of input both decline. Declining exits with 0,
  // the same code as success.
  if (console.ReadKey() != 'j') return kExitDeclined;

  // A nonzero result doesn't mean the diskette is unchanged, since the read-back can fail or
  // differ after the write went through.
  const uint8_t written = WriteAndCheck(bios, *drive, sector);
  if (written != 0) {
    if (written == kMismatch) {
      console.Explain(std::string("drive ") + (driveA ? "A" : "B") + ": the sector did not read back as written");
    } else {
      ExplainTransfer(console, *drive, written);
    }
    return fail(driveA ? kWriteErrorA : kWriteErrorB);
  }
  console.Print(kDone);
  return kExitDone;
}

}  // namespace tarnof

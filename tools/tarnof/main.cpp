// tarnof: puts a generic boot program, or that of one of three systems, onto the diskette in
// drive A: or B:, keeping the diskette's own first 64 bytes (jump, OEM name, BPB).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "disk/bios_disk.h"
#include "platform/bios/stand_in_bios.h"
#include "platform/console/console.h"
#include "tools/tarnof/command_line.h"
#include "tools/tarnof/data_file.h"
#include "tools/tarnof/texts.h"

namespace {

constexpr int kExitError = 255;
constexpr int kExitDeclined = 0;
constexpr int kExitDone = 0;

int Fail(std::string_view text) {
  console::Print(text);
  return kExitError;
}

void Explain(const std::string& line) {
  if (line.empty()) return;
  console::Flush();
  std::fprintf(stderr, "tarnof: %s\n", line.c_str());
}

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
void ExplainTransfer(bios::StandInBios& services, uint8_t drive, uint8_t status) {
  std::string problem = services.ProblemOf(drive);
  if (problem.empty()) {
    char line[64];
    std::snprintf(line, sizeof line, "drive %c: status %02Xh, %s", drive == 0 ? 'A' : 'B', status,
                  StatusReason(status).c_str());
    problem = line;
  }
  Explain(problem);
}

int Run(const std::vector<std::string_view>& args) {
  if (args.size() != 1 && args.size() != 2) return Fail(tarnof::kUsage);

  // The switch is judged before the drive.
  tarnof::Variant variant = tarnof::Variant::Generic;
  if (args.size() == 2) {
    const auto parsed = tarnof::ParseVariant(args[1]);
    if (!parsed) return Fail(tarnof::kUnknownSwitch);
    variant = *parsed;
  }
  const auto drive = tarnof::ParseDrive(args[0]);
  if (!drive) return Fail(tarnof::kWrongDrive);
  const bool drive_a = *drive == 0;

  auto services = bios::StandInBios::FromEnvironment();
  std::array<uint8_t, disk::kSectorSize> sector{};
  const uint8_t read = disk::BiosDisk(*services, disk::kBiosRead, *drive, 0, 0, 1, 1, sector.data());
  if (read != 0) {
    ExplainTransfer(*services, *drive, read);
    return Fail(drive_a ? tarnof::kReadErrorA : tarnof::kReadErrorB);
  }

  const char* path_variable = std::getenv("PATH");
  const auto file = tarnof::FindDataFile(path_variable == nullptr ? "" : path_variable);
  if (!file) {
    Explain("TARNOF.DAT is neither in the current folder nor in a folder of PATH");
    return Fail(tarnof::kOpenError);
  }
  const tarnof::BlockRead block = tarnof::ReadBootCodeBlock(*file, variant);
  if (block.Result != tarnof::BlockReadResult::Ok) {
    Explain(block.Detail);
    return Fail(block.Result == tarnof::BlockReadResult::NotOpened ? tarnof::kOpenError
                                                                    : tarnof::kShortDataFile);
  }
  std::copy(block.Block.begin(), block.Block.end(), sector.begin() + tarnof::kBlockOffsetInSector);

  console::Print(tarnof::kQuestion);
  if (console::ReadKeyNoEcho() != 'j') return kExitDeclined;

  const uint8_t written = disk::BiosDisk(*services, disk::kBiosWrite, *drive, 0, 0, 1, 1, sector.data());
  if (written != 0) {
    ExplainTransfer(*services, *drive, written);
    return Fail(drive_a ? tarnof::kWriteErrorA : tarnof::kWriteErrorB);
  }
  console::Print(tarnof::kDone);
  return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Run(args);
}

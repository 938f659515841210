// bemlix: copies a master boot record, a partition's or a floppy's boot sector into a sector
// image file, or with -w such a file back onto the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/bios_disk.h"

namespace bemlix {

inline constexpr int kExitError = 255;
inline constexpr int kExitDone = 0;

struct Console {
  std::function<void(std::string_view)> Print;
  std::function<int()> ReadKey;                        // one key without echo; -1 at end of input
  std::function<void(uint8_t drive)> ExplainFailure;   // one line on stderr on why a transfer failed
};

// One run over the arguments after the program name; returns the exit code.
int Run(const std::vector<std::string>& args, disk::BiosDiskServices& bios, const Console& console);

}  // namespace bemlix

// tarnof: puts a generic boot program, or that of one of three systems, onto the diskette in
// drive A: or B:, keeping the diskette's own first 64 bytes (jump, OEM name, BPB).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/bios_disk.h"

namespace tarnof {

inline constexpr int kExitError = 255;
inline constexpr int kExitDeclined = 0;
inline constexpr int kExitDone = 0;

struct Console {
  std::function<void(std::string_view)> Print;
  std::function<int()> ReadKey;                       // one key without echo; -1 at end of input
  std::function<void(const std::string&)> Explain;    // one line on stderr
  std::function<std::string(uint8_t drive)> ProblemOf;  // why transfers to a drive fail, if known
};

// One run over the arguments after the program name; PATH is the search path of TARNOF.DAT.
int Run(const std::vector<std::string_view>& args, std::string_view pathVariable, disk::BiosDiskServices& bios,
        const Console& console);

}  // namespace tarnof

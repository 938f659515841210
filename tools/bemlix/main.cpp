// bemlix on Linux: the drives of BIOS_DISKS and BIOS_FLOPPIES, the console of the terminal.
#include <cstdio>

#include "platform/bios/stand_in_bios.h"
#include "platform/console/console.h"
#include "tools/bemlix/bemlix.h"

int main(int argc, char** argv) {
  auto bios = bios::StandInBios::FromEnvironment();
  const bemlix::Console console{
      .Print = console::Print,
      .ReadKey = console::ReadKeyNoEcho,
      .ExplainFailure =
          [&](uint8_t drive) {
            const std::string problem = bios->ProblemOf(drive);
            if (!problem.empty()) std::fprintf(stderr, "bemlix: %s\n", problem.c_str());
          },
  };
  const std::vector<std::string> args(argv + 1, argv + argc);
  return bemlix::Run(args, *bios, console);
}

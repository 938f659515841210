// tarnof on Linux: the drives of BIOS_FLOPPIES, the console of the terminal.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios/stand_in_bios.h"
#include "platform/console/console.h"
#include "tools/tarnof/tarnof.h"

int main(int argc, char** argv) {
  auto services = bios::StandInBios::FromEnvironment();
  const tarnof::Console console{
      .Print = console::Print,
      .ReadKey = console::ReadKeyNoEcho,
      .Explain =
          [](const std::string& line) {
            // An empty line means there is nothing to explain, so no bare prefix is printed.
            if (line.empty()) return;
            // Flushed first so that the explanation on stderr follows the console text it belongs
            // to.
            console::Flush();
            std::fprintf(stderr, "tarnof: %s\n", line.c_str());
          },
      .ProblemOf = [&](uint8_t drive) { return services->ProblemOf(drive); },
  };
  // The views point into argv, which lasts until main ends.
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const char* path = std::getenv("PATH");
  // getenv returns null when PATH is unset, and no string or string_view may be built from that.
  return tarnof::Run(args, path == nullptr ? "" : path, *services, console);
}

// What a sector step costs through the BIOS stand-in: one read of an image file, one read of a
// block device around the page cache, and one flushed write.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/bios/stand_in_bios.h"

namespace {

// Setting the length with ftruncate writes no data, so the image costs little to make and reads
// back as zeros. The path is returned even when the file could not be created.
std::string MakeImage(const char* name, uintmax_t bytes) {
  const auto path = std::filesystem::temp_directory_path() / name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    [[maybe_unused]] int ignored = ::ftruncate(fd, static_cast<off_t>(bytes));
    ::close(fd);
  }
  return path.string();
}

// Both read cases share this loop, so they differ only in what disks names. Opening the drive
// stays outside the timed loop.
void SectorRead(benchmark::State& state, std::string_view disks) {
  auto bios = bios::StandInBios::FromLists("", disks);
  std::array<uint8_t, disk::kSectorSize> buffer{};
  uint8_t sector = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bios->ReadSector(0x80, {.Cylinder = 3, .Head = 2, .Sector = sector}, buffer));
    // Steps through 1 to 63 and wraps: 62 gives 63, then 63 % 63 + 1 gives 1. Sector 0, which
    // C/H/S numbering does not have, never comes up.
    sector = static_cast<uint8_t>(sector % 63 + 1);
  }
}

void BM_ReadSectorOfImageFile(benchmark::State& state) {
  const std::string image = MakeImage("qv-bench-disk.img", 64u << 20);
  SectorRead(state, image);
  std::filesystem::remove(image);
}
BENCHMARK(BM_ReadSectorOfImageFile);

// A loop device needs root; without one the case is skipped.
void BM_ReadSectorOfBlockDevice(benchmark::State& state) {
  const std::string image = MakeImage("qv-bench-loop.img", 64u << 20);
  const std::string list = image + ".dev";
  std::string device;
  // The user check comes first, so losetup is not started without root. With --show it prints the
  // name of the device it attached, which the redirection puts into the list file.
  if (::geteuid() == 0 && std::system(("losetup -f --show " + image + " > " + list + " 2>/dev/null").c_str()) == 0) {
    FILE* f = std::fopen(list.c_str(), "r");
    char name[64] = {};
    if (f != nullptr && std::fgets(name, sizeof name, f) != nullptr) device = name;
    if (f != nullptr) std::fclose(f);
    while (!device.empty() && device.back() == '\n') device.pop_back();
  }
  if (device.empty()) {
    state.SkipWithError("needs root and a free loop device");
    // After SkipWithError this loop makes no passes.
    for (auto _ : state) {
    }
  } else {
    SectorRead(state, device);
    // Detach only after SectorRead has returned and its local bios is gone, and before the image
    // behind the device is removed.
    std::system(("losetup -d " + device).c_str());
  }
  std::filesystem::remove(list);
  std::filesystem::remove(image);
}
BENCHMARK(BM_ReadSectorOfBlockDevice);

void BM_WriteSectorFlushed(benchmark::State& state) {
  const std::string image = MakeImage("qv-bench-write.img", 64u << 20);
  auto bios = bios::StandInBios::FromLists("", image);
  std::array<uint8_t, disk::kSectorSize> buffer{};
  // The same sector is rewritten on each pass, so the figure holds no change of position.
  for (auto _ : state) {
    benchmark::DoNotOptimize(bios->WriteSector(0x80, {.Cylinder = 1, .Head = 0, .Sector = 1}, buffer));
  }
  std::filesystem::remove(image);
}
BENCHMARK(BM_WriteSectorFlushed);

}  // namespace

BENCHMARK_MAIN();

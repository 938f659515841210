// A write that the medium does not keep is a failed write, even when the drive reports success.
#include <array>

#include <gtest/gtest.h>

#include "platform/bios/memory_drive.h"
#include "platform/bios/stand_in_bios.h"
#include "tests/support/files.h"
#include "tools/bemlix/bemlix.h"

namespace {

TEST(BemlixWriteCheck, ALostWriteIsReportedAsAWriteError) {
  testing_support::TempFolder dir;
  testing_support::WriteBytes(dir / "mbr.bin", std::vector<uint8_t>(512, 0x42));

  bios::StandInBios machine;
  auto memory = std::make_unique<bios::MemoryDrive>(20480);
  // Taken before the unique_ptr is moved into the machine, so the test can still steer the drive
  // and look into it between the runs.
  auto* drive = memory.get();
  machine.AddBackend(bios::DriveKind::HardDisk, std::move(memory));
  // Sector 0 is where -mbr writes, as the last check below shows, so this is the write that gets
  // lost.
  drive->LoseWritesOf(0);

  std::string out;
  const bemlix::Console console{.Print = [&](std::string_view text) { out += text; },
                                .ReadKey = [] { return int('j'); },
                                .ExplainFailure = [](uint8_t) {}};
  const int exit = bemlix::Run({(dir / "mbr.bin").string(), "0", "-mbr", "-w"}, machine, console);
  EXPECT_EQ(exit, 255);
  EXPECT_TRUE(out.ends_with("\nPlatte #0, MasterBootsector\nFehler beim Schreiben auf Festplatte #0!\n")) << out;
  EXPECT_EQ(drive->WriteCount(), 1);  // tried once, never again

  // The same command now succeeds, which ties the failure above to the lost write and not to the
  // arguments or the input file.
  drive->Heal();
  out.clear();
  EXPECT_EQ(bemlix::Run({(dir / "mbr.bin").string(), "0", "-mbr", "-w"}, machine, console), 0);
  EXPECT_TRUE(out.ends_with("MasterBootsector     OK\n")) << out;
  // Byte 511 is the last of the 512 given, so the file's end arrived too.
  EXPECT_EQ(drive->SectorData(0)[511], 0x42);
}

}  // namespace

// A diskette write that the medium does not keep is a failed write, even when the drive
// reports success.
#include <gtest/gtest.h>

#include "platform/bios/memory_drive.h"
#include "platform/bios/stand_in_bios.h"
#include "tests/tools/tarnof/floppy_image.h"
#include "tools/tarnof/tarnof.h"

namespace tarnof_test {
namespace {

// The first run meets a drive that drops writes to sector 0, the second the same drive healed, so
// the failure comes from the lost write alone.
TEST(TarnofWriteCheck, ALostWriteIsReportedAsAWriteError) {
  bios::StandInBios machine;
  auto memory = std::make_unique<bios::MemoryDrive>(2880);
  // Kept before the move, since AddBackend takes over the unique_ptr; the pointer stays usable
  // while machine holds the drive.
  auto* drive = memory.get();
  machine.AddBackend(bios::DriveKind::Floppy, std::move(memory));
  drive->LoseWritesOf(0);

  std::string out, explained;
  const tarnof::Console console{.Print = [&](std::string_view text) { out += text; },
                                .ReadKey = [] { return int('j'); },
                                .Explain = [&](const std::string& line) { explained += line; },
                                .ProblemOf = [](uint8_t) { return std::string(); }};
  const std::string path = BinDir().string();  // the built TARNOF.DAT
  EXPECT_EQ(tarnof::Run({"A:"}, path, machine, console), 255);
  EXPECT_TRUE(out.ends_with("\nFehler beim Schreiben auf Laufwerk A:\n")) << out;
  EXPECT_NE(explained.find("did not read back"), std::string::npos) << explained;
  // One write was issued and not repeated after the mismatch.
  EXPECT_EQ(drive->WriteCount(), 1);

  drive->Heal();
  // Without this the second check would also see the first run's text.
  out.clear();
  EXPECT_EQ(tarnof::Run({"A:"}, path, machine, console), 0);
  EXPECT_TRUE(out.ends_with("OK!\n")) << out;
  const auto block = DataFileBlock(0);
  // The data block starts at byte 64 of the boot sector.
  EXPECT_TRUE(std::equal(block.begin(), block.end(), drive->SectorData(0) + 64));
}

}  // namespace
}  // namespace tarnof_test

// Every text bemlix writes can be shown in code page 437, the PC's own character set.
#include <gtest/gtest.h>

#include "platform/console/cp437.h"
#include "tools/bemlix/texts.h"

namespace {

TEST(BemlixTexts, AreAllInCodePage437) {
  namespace t = bemlix::texts;
  for (std::string_view text :
       {t::kUsage, t::kInvalidDrive, t::kUnknownSwitch, t::kConfirmation, t::kReadDriveError, t::kReadHardDiskError,
        t::kWriteFloppyError, t::kWriteHardDiskError, t::kCreateError, t::kCreateErrorPartition, t::kReadFileError,
        t::kShortFileError, t::kWriteFileError, t::kNoActivePartition, t::kExtended, t::kExtendedLba,
        t::kInvalidPartition, t::kFloppyHeader, t::kDiskHeader, t::kPartitionHeader, t::kStartHeader}) {
    EXPECT_TRUE(console::Utf8ToCp437(text)) << text;
  }
}

}  // namespace

// Every text pirun writes can be shown in code page 437, the PC's own character set.
#include <gtest/gtest.h>

#include "platform/console/cp437.h"
#include "tools/pirun/texts.h"

namespace {

TEST(PirunTexts, AreAllInCodePage437) {
  namespace t = pirun::texts;
  for (std::string_view text : {t::kUsage, t::kPrimaryMaster, t::kPrimarySlave, t::kSecondaryMaster,
                                t::kSecondarySlave, t::kTimerOff, t::kMinutesEnd, t::kOk, t::kError}) {
    EXPECT_TRUE(console::Utf8ToCp437(text)) << text;
  }
}

}  // namespace

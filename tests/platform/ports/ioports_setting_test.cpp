// What the IOPORTS variable may hold; every other form must leave the hardware alone.
#include <gtest/gtest.h>

#include "platform/ports/ioports_setting.h"

namespace {

using ports::IoportsSetting;
using ports::ParseIoportsSetting;

// Pins the setting parser from both sides with two tables: accepted values are checked for both
// result fields, refused ones for an empty result. An unset variable is accepted and means no
// simulation, while an empty string is refused. The answer byte is 0xFF when no hex pair is given.
TEST(IoportsSetting, UnderstoodFormsAndTheirAnswers) {
  const struct {
    const char* Value;
    bool Simulate;
    uint8_t Answer;
  } cases[] = {
      {nullptr, false, 0xFF},
      {"simulate", true, 0xFF},
      {"simulate:D0", true, 0xD0},
      {"simulate:d0", true, 0xD0},
      {"simulate:00", true, 0x00},
      {"simulate:7f", true, 0x7F},
  };
  for (const auto& c : cases) {
    const auto setting = ParseIoportsSetting(c.Value);
    // Stops the test here on an empty result, because the checks below read through it.
    ASSERT_TRUE(setting) << (c.Value ? c.Value : "(unset)");
    EXPECT_EQ(setting->Simulate, c.Simulate) << (c.Value ? c.Value : "(unset)");
    EXPECT_EQ(setting->Answer, c.Answer) << (c.Value ? c.Value : "(unset)");
  }
}

TEST(IoportsSetting, AnyOtherFormIsRefused) {
  // The colon must be followed by exactly two hex digits, and the word is case-sensitive although
  // the digits are not.
  for (const char* value : {"", "simulate:", "simulate:D", "simulate:D00", "simulate:G0", "simulate D0",
                            "simulated", "SIMULATE", "Simulate:D0", "real", "simulate:0x"}) {
    EXPECT_FALSE(ParseIoportsSetting(value)) << '"' << value << '"';
  }
}

}  // namespace

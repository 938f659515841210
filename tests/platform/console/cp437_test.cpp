// Code page 437 and its Unicode twins.
#include <gtest/gtest.h>

#include "platform/console/cp437.h"

namespace {

// Converts single codes and whole texts between code page 437 and Unicode. The round trip also
// proves that no two codes from 1 to 255 share a character, as one of them would come back as the
// other. Code 0 is left out: it maps to the blank, which comes back as 20h.
TEST(Cp437, EveryCodeHasItsOwnCharacterAndComesBack) {
  for (int code = 1; code < 256; ++code) {
    const char32_t ch = console::Cp437ToUnicode(static_cast<uint8_t>(code));
    EXPECT_EQ(console::UnicodeToCp437(ch), code) << code;
  }
}

TEST(Cp437, KnownGlyphs) {
  const struct {
    uint8_t Code;
    char32_t Unicode;
  } cases[] = {
      {0x00, U' '},  {0x01, U'☺'}, {0x41, U'A'},  {0x7F, U'⌂'},  {0x81, U'ü'}, {0x84, U'ä'},
      {0x94, U'ö'},  {0xE1, U'ß'}, {0xB3, U'│'},  {0xC4, U'─'},  {0xC9, U'╔'}, {0xBC, U'╝'},
      {0xDB, U'█'},  {0xB0, U'░'}, {0xFE, U'■'},  {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) EXPECT_EQ(console::Cp437ToUnicode(c.Code), c.Unicode) << int(c.Code);
}

TEST(Cp437, Utf8TextsConvertBothWays) {
  const std::string text = "Änderungen auf Disk schreiben? daß ╔═╗ ½";
  const auto bytes = console::Utf8ToCp437(text);
  ASSERT_TRUE(bytes);
  // The two UTF-8 bytes of "Ä" become the one byte 8Eh. Without the cast it would be negative
  // where char is signed.
  EXPECT_EQ(static_cast<uint8_t>((*bytes)[0]), 0x8E);
  const std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  EXPECT_EQ(console::Cp437ToUtf8(span), text);
  EXPECT_FALSE(console::Utf8ToCp437("€"));        // not in code page 437
  EXPECT_FALSE(console::Utf8ToCp437("\xC3"));     // cut-off sequence
  EXPECT_FALSE(console::Utf8ToCp437("\xFF\xFE"));  // no UTF-8 at all
}

}  // namespace

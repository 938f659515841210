// Points, rectangles (right and bottom exclusive), key codes and command sets.
#include <gtest/gtest.h>

#include "platform/tv/commands.h"
#include "platform/tv/geometry.h"
#include "platform/tv/keys.h"

namespace tv {
namespace {

// Checks the value types that views are built from: rectangles whose right and bottom edges lie
// outside, key codes made of two bytes, and sets of commands. Widths are therefore plain
// differences, as in 63 - 23 = 40, and rectangles that merely touch share no cell.
TEST(Geometry, RightAndBottomAreExclusive) {
  const TRect r(23, 5, 63, 17);
  EXPECT_EQ(r.Width(), 40);
  EXPECT_EQ(r.Height(), 12);
  EXPECT_TRUE(r.Contains({23, 5}));
  EXPECT_TRUE(r.Contains({62, 16}));
  EXPECT_FALSE(r.Contains({63, 16}));
  EXPECT_FALSE(r.Contains({62, 17}));
}

TEST(Geometry, IntersectUnionGrowMove) {
  TRect a(0, 0, 10, 10);
  // Each operation works on a fresh copy, so a stays 0,0,10,10 for the next line.
  EXPECT_EQ(TRect(a).Intersect(TRect(5, 5, 20, 20)), TRect(5, 5, 10, 10));
  EXPECT_TRUE(TRect(a).Intersect(TRect(10, 0, 20, 10)).Empty());
  EXPECT_EQ(TRect(a).Union(TRect(5, 5, 20, 20)), TRect(0, 0, 20, 20));
  // A negative amount shrinks the rectangle on all four sides.
  EXPECT_EQ(TRect(a).Grow(-1, -1), TRect(1, 1, 9, 9));
  EXPECT_EQ(TRect(a).Move(3, 4), TRect(3, 4, 13, 14));
}

TEST(Keys, CodesAreScanTimes256PlusCharacter) {
  EXPECT_EQ(kbAltF2, 0x6900);
  EXPECT_EQ(kbAltX, 0x2D00);
  EXPECT_EQ(kbF10, 0x4400);
  // Scan code 0x1C in the high byte, carriage return 0x0D in the low one; the Alt codes above have
  // 0 there.
  EXPECT_EQ(kbEnter, 0x1C0D);
  const struct {
    uint8_t Char;
    TKey Alt;
  } alt[] = {{'x', kbAltX}, {'X', kbAltX}, {'c', kbAltC}, {'e', kbAltE}, {'n', kbAltN}, {'1', kbAlt1}, {'0', kbAlt0}, {'-', kbNoKey}};
  for (const auto& c : alt) EXPECT_EQ(GetAltCode(c.Char), c.Alt) << c.Char;
  EXPECT_EQ(KeyOfChar('a'), 0x1E61);
  EXPECT_EQ(KeyOfChar('8'), 0x0938);  // the main row, not the keypad (48h)
  EXPECT_EQ(KeyOfChar(0x84), 0x0084);  // ä: no scan code of its own
  EXPECT_EQ(CtrlKeyOf('c'), kbCtrlC);
}

TEST(CommandSet, HoldsCommands0To255AndAlwaysHasTheRest) {
  TCommandSet s{102, 103, 255};
  EXPECT_TRUE(s.Has(102));
  EXPECT_TRUE(s.Has(255));
  EXPECT_FALSE(s.Has(104));
  EXPECT_FALSE(s.Has(0));
  // Commands above 255 have no place in the set and count as present.
  EXPECT_TRUE(s.Has(256));
  s -= TCommandSet{102, 255};
  EXPECT_FALSE(s.Has(102));
  EXPECT_TRUE(s.Has(103));
  // A single number adds that command, here command 0, which was absent before.
  s += 0;
  EXPECT_TRUE(s.Has(0));
  EXPECT_TRUE(TCommandSet::All().Has(200));
}

}  // namespace
}  // namespace tv

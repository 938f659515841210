// Drive map items as users write them, good and bad.
#include <gtest/gtest.h>

#include "platform/bios/drive_map.h"

namespace {

using bios::ParseDriveItem;
using bios::ParseDriveList;

// Parses single items, a path with options after commas, and whole lists split at colons. A bad
// item is still returned and carries its reason in Problem.
TEST(DriveMap, ReadsPathWriteProtectionAndGeometry) {
  const auto item = ParseDriveItem("disk.img,chs=1024/16/63,ro");
  EXPECT_EQ(item.Path, "disk.img");
  EXPECT_TRUE(item.ReadOnly);
  ASSERT_TRUE(item.Geometry);
  // The text gives counts, the struct the highest numbers: 1024 cylinders and 16 heads become 1023
  // and 15. Sectors count from 1, so 63 stays.
  EXPECT_EQ(*item.Geometry, (disk::DiskGeometry{1023, 15, 63}));
  EXPECT_TRUE(item.Problem.empty());

  const auto plain = ParseDriveItem("/dev/sdb");
  EXPECT_EQ(plain.Path, "/dev/sdb");
  EXPECT_FALSE(plain.ReadOnly);
  EXPECT_FALSE(plain.Geometry);
}

TEST(DriveMap, BadItemsCarryAClearProblem) {
  // Several cases sit just past a limit: 1025 cylinders, 257 heads and 64 sectors are refused, as
  // are 0 cylinders.
  const struct {
    const char* Text;
    const char* ProblemPart;
  } cases[] = {
      {"a.img,rw", "unknown option 'rw'"},
      {"a.img,chs=80/2", "'chs=80/2' is no geometry"},
      {"a.img,chs=0/2/18", "is no geometry"},
      {"a.img,chs=80/2/64", "is no geometry"},
      {"a.img,chs=1025/16/63", "is no geometry"},
      {"a.img,chs=80/257/18", "is no geometry"},
      {"a.img,chs=8x/2/18", "is no geometry"},
      {"a.img,chs=", "is no geometry"},
      {",ro", "no path"},
      {"", "no path"},
  };
  for (const auto& c : cases) {
    const auto item = ParseDriveItem(c.Text);
    EXPECT_NE(item.Problem.find(c.ProblemPart), std::string::npos) << c.Text << " -> " << item.Problem;
  }
}

TEST(DriveMap, ListsKeepEveryItemInItsPlace) {
  // An empty list has no items, whereas an empty single item is one without a path.
  EXPECT_TRUE(ParseDriveList("").empty());
  const auto items = ParseDriveList("a.img:b.img,bad:c.img,ro");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Path, "a.img");
  EXPECT_FALSE(items[1].Problem.empty());  // drive 1 stays drive 1: c.img does not move up
  EXPECT_EQ(items[2].Path, "c.img");
  EXPECT_TRUE(items[2].ReadOnly);
}

}  // namespace

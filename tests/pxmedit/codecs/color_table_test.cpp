/*
 * Checks how a colour finds its index in a ColorTable, both with the fixed palettes and with
 * entries added one by one.
 */
#include "pxmedit/codecs/color_table.h"

#include <gtest/gtest.h>

namespace codecs {
namespace {

TEST(ColorTable, FixedPalettesTakeTheNearestLevelAndTheHigherOfTwo) {
  struct Case {
    int colors;
    Color color;
    int index;
    Color entry;
  };
  // A value halfway between two levels goes up: 96 lies between 64 and 128 and gives 128, while 95
  // gives 64.
  for (const Case& each :
       {Case{16, {200, 128, 0}, 6, {160, 255, 0}}, Case{16, {80, 127, 128}, 5, {160, 0, 255}},
        Case{16, {79, 0, 0}, 0, {0, 0, 0}}, Case{256, {96, 95, 208}, 82, {128, 64, 224}},
        Case{256, {240, 240, 255}, 251, {255, 255, 255}}}) {
    ColorTable table(each.colors);
    ASSERT_TRUE(table.SetFixedPalette());
    EXPECT_EQ(table.IndexFor(each.color), each.index);
    EXPECT_EQ(table.GetColor(each.index), each.entry) << each.index;
  }
  EXPECT_FALSE(ColorTable(2).SetFixedPalette());
}

TEST(ColorTable, SearchesUsedEntriesOfTheCurrentTableAtAnyDistance) {
  ColorTable table(3, 2);
  EXPECT_EQ(table.FindColor({}), noIndex);
  table.AddColor({255, 255, 255});
  table.AddColor({200, 200, 200});
  EXPECT_EQ(table.IndexFor({}), 1);
  EXPECT_EQ(table.AddColor({}), 2);
  EXPECT_EQ(table.IndexFor({}), 2);
  EXPECT_EQ(table.AddColor({}), noIndex);
  // A refused selection leaves the first table current; the second has entries of its own, none so
  // far.
  EXPECT_FALSE(table.SelectTable(2));
  EXPECT_EQ(table.IndexFor({}), 2);
  EXPECT_TRUE(table.SelectTable(1));
  EXPECT_EQ(table.IndexFor({}), 0);
}

}  // namespace
}  // namespace codecs

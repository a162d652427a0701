#include <gmock/gmock.h>

#include "mshformat/mat_lines.h"
#include "mshformat/msh_lines.h"
#include "mshformat/ply_lines.h"
#include "mshformat/polygon_list.h"

namespace mshformat {
namespace {

TEST(VersionLine, TellsAnotherKindFromAMissingNumber) {
  EXPECT_EQ(parseVersionLine("@PLY940102", FileKind::ply), versions::current);
  EXPECT_EQ(parseVersionLine("@PLY", FileKind::ply), std::nullopt);
  EXPECT_TRUE(isVersionLine("@PLY", FileKind::ply));
  EXPECT_FALSE(isVersionLine("@MAT940102", FileKind::ply));
  EXPECT_FALSE(isVersionLine(" @PLY940102", FileKind::ply));
  EXPECT_EQ(formatVersionLine(FileKind::mat, versions::colouredTextures), "@MAT940801");
}

TEST(MshLines, BlanksBeforeSignsNeedLooseSpacing) {
  EXPECT_EQ(parseFileLine("GRP= a.grp b", FileKind::grp), "a.grp");
  EXPECT_EQ(parseFileLine("GRP=a.grp # not b.grp", FileKind::grp), "a.grp");
  EXPECT_EQ(parseFileLine("GRP=a b", FileKind::grp), "a");
  EXPECT_EQ(parseFileLine("GRP= my car.GRP ", FileKind::grp), "my car.GRP");
  EXPECT_EQ(parseFileLine("GRP=", FileKind::grp), std::nullopt);
  EXPECT_EQ(parseTextureCountLine("NTEX= 2"), 2);
  EXPECT_EQ(parseTextureCountLine("NTEX = 2"), std::nullopt);
  EXPECT_EQ(parseTextureCountLine("NTEX = -2", Spacing::loose), -2);
  EXPECT_EQ(parseTextureLine("TEX[5]=a.pxm"), "a.pxm");
  EXPECT_EQ(parseTextureLine("TEX [ 5 ] = a.pxm"), std::nullopt);
  EXPECT_EQ(parseTextureLine("TEX [ 5 ] = a.pxm", Spacing::loose), "a.pxm");
}

TEST(PolygonLine, SwapsCornersAndKeepsTheBaseOfItsType) {
  PolygonLine polygon = parsePolygonLine("a 0 1 2 3\t4 5 6 7 tail").value();
  swapCorners(polygon);
  EXPECT_EQ(formatPolygonLine(polygon), "a 0 2 1 3 4 6 5 7");
  EXPECT_EQ(formatPolygonLine(polygon, TypeBase::decimal), "10 0 2 1 3 4 6 5 7");
  EXPECT_FALSE(parsePolygonLine("a 0 1 2 3 4 5 6 7", TypeBase::decimal));
  EXPECT_FALSE(parsePolygonLine("0 0 1 2 3 4 5 6"));
}

TEST(MaterialLine, EachKindHasItsOwnNumbersAndSwap) {
  const std::pair<std::string, std::string_view> cases[] = {
      {"C 1 2 300", " 1 2 300"},
      {"G 1 2 3 4 5 6 7 8 9 10 11 12", " 1 2 3 7 8 9 4 5 6 10 11 12"},
      {"T 9 1 2 3 4 5 6 7 8", " 9 1 2 5 6 3 4 7 8"},
      {"D 9 1 2 3 4 5 6 7 8 10 11 12", " 9 1 2 5 6 3 4 7 8 10 11 12"},
      {"H 9 1 2 3 4 5 6 7 8 0 0 0 1 1 1 2 2 2 3 3 3", " 9 1 2 5 6 3 4 7 8 0 0 0 2 2 2 1 1 1 3 3 3"},
  };
  for (const auto& [tail, swapped] : cases) {
    const std::string line = "0-3,7\t1c G " + tail;
    const MaterialHead head = parseMaterialHead(line).value();
    EXPECT_EQ(head.polygons, "0-3,7");
    EXPECT_EQ(head.flag, 0x1c);
    const MaterialKind& kind = *findMaterialKind(head.kind);
    MaterialNumbers numbers = parseMaterialNumbers(head.numbers, kind).value();
    swapCorners(numbers);
    EXPECT_EQ(formatMaterialNumbers(numbers, kind), swapped);
    EXPECT_FALSE(parseMaterialNumbers(head.numbers.substr(0, head.numbers.rfind(' ')), kind));
  }
  EXPECT_FALSE(parseMaterialHead("0 0 F C "));
  EXPECT_EQ(findMaterialKind('c'), nullptr);
}

TEST(PolygonList, StopsAtTheFirstTextThatIsNoItem) {
  using Ranges = std::vector<PolygonRange>;
  const PolygonList list = parsePolygonList("1-3,5,9-7 0 F");
  EXPECT_EQ(list.ranges, (Ranges{{1, 3}, {5, 5}, {9, 7}}));
  EXPECT_EQ(list.rest, " 0 F");
  EXPECT_FALSE(list.malformed);
  EXPECT_EQ(parsePolygonList("all").ranges, Ranges{});

  const PolygonList bad = parsePolygonList("4,-,6");
  EXPECT_TRUE(bad.malformed);
  EXPECT_EQ(bad.rest, "-,6");
}

}  // namespace
}  // namespace mshformat

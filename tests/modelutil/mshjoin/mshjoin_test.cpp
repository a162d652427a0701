/*
 * Checks mshjoin, which merges several model sets of MSH, PLY, MAT and GRP files into one and
 * raises the numbers of each later set by the totals before it. Some tests compare the merged text
 * directly. Others link the result with mshbind and compare primitive packets, which shows that
 * the merged set still means the same as its parts. Two randomized tests hold fast line checks of
 * the library against the general parser and formatter. The fixture writes the sets a and b anew
 * for each test, and tests edit them to bring in single faults.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "modelutil/common/set_file.h"
#include "modelutil/mshjoin/renumber.h"
#include "tests/support/model_set.h"

namespace {

using namespace testing;

class Mshjoin : public Test {
 protected:
  Mshjoin() {
    test::writeModelSet(box, "a");
    test::writeModelSet(box, "b");
  }

  /// Links a set, and returns its primitive packets.
  [[nodiscard]] std::vector<dos::Bytes> packets(const std::string& name) const {
    constexpr std::size_t objectTable = 12;
    box.shell("mshbind -o linked.gmf " + name);
    const dos::Bytes file = box.bytes("linked.gmf");
    auto at = file.begin() + objectTable + dos::loadLe32(file, objectTable + 16);
    std::vector<dos::Bytes> found(dos::loadLe32(file, objectTable + 20));
    for (dos::Bytes& packet : found) {
      // The second byte of a packet counts the 32-bit words behind its 4-byte head, so a 3 there
      // means 16 bytes. The next packet can be found only by walking over this one.
      packet.assign(at, at + 4 + 4 * at[1]);
      at += std::ssize(packet);
    }
    return found;
  }

  test::Sandbox box;
};

TEST_F(Mshjoin, RenumbersEverythingButASpritesSize) {
  // The tab shows that the text behind the polygon list is copied as it stands, not written anew.
  test::edit(box, "b.mat", "0,3 a", "0,3\ta");
  const auto outcome = box.run({"mshjoin", "-v", "a.msh", "b"});
  ASSERT_EQ(outcome.status, 0) << outcome;
  EXPECT_EQ(outcome.out, "new group 'a' created.\nnew group 'b' created.\n");
  EXPECT_THAT(outcome.err, EndsWith("concating b to out.msh, ply, mat, grp\n"));
  EXPECT_EQ(box.read("out.msh"),
            "@MSH940102\r\nPLY=out.ply\r\nMAT=out.mat\r\nGRP=out.grp\r\nNTEX=2\r\n"
            "TEX[0]=a.pxm\r\nTEX[1]=b.pxm\r\n");
  // Set a has 4 vertices, 2 normals and 4 polygons, so the vertices of b rise by 4 and its normals
  // by 2, even in places that a polygon type does not use. In the sprite 3 6 40 24, vertex 2 has
  // become 6, but the size 40 by 24 must stay.
  EXPECT_THAT(box.text("out.ply"),
              AllOf(StartsWith("@PLY940102\n# Number of Items\n8 4 8\n# Vertex\n0 0 0\n"),
                    HasSubstr("30\n# Normal\n0 0.83"), HasSubstr("1\n# Polygon\n1 0 1 2 3 "),
                    EndsWith("1 4 5 6 7 2 2 2 2\n0 4 5 6 4 2 3 2 2\n"
                             "2 4 5 7 4 2 2 2 2\n3 6 40 24 4 2 2 2 2\n")));
  // Polygon numbers of b rise by 4, and its texture 0 becomes 1 behind the one texture of a.
  EXPECT_THAT(box.text("out.mat"),
              AllOf(StartsWith("@MAT940801\n# Number of Items\n6\n# Materials\n0,3 a F T 0 1 "),
                    HasSubstr("\n4,7\ta F T 1 1 2 3 4 5 6 7 8\n5 0 G G 1 1 1 2 ")));
  // Behind the groups of its own, each input adds one group under its name that spans its
  // polygons: 0-3 for a, 4-7 for b.
  EXPECT_EQ(box.text("out.grp"),
            "@GRP940102\n# Number of Group\n4\n# Group list\n"
            "Part 7\t2  3\n0-1,2\n3\na 1 4\n0-3\nPart 7\t2  3\n4-5,6\n7\nb 1 4\n4-7\n");
}

TEST_F(Mshjoin, OldAndCurrentSetsLinkToThePacketsOfBoth) {
  test::writeModelSet(box, "v1.2/old", 940101, 1);
  test::writeModelSet(box, "art/new", 940801, 2);
  box.write("new.ply", "not the one beside the MSH file");
  box.shell("cd art && mshjoin -o ../both ../v1.2/old.msh new.msh");

  // Linked apart, the second model has the indices that it has behind the first one's tables.
  test::edit(box, "art/new.ply", "4 2 4\n", "8 4 4\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n");
  const std::string ply = box.read("art/new.ply");
  box.write("art/new.ply", ply.substr(0, ply.find("1 0 1 2 3")) +
                               "0 0 1\n0 0 1\n1 4 5 6 7 2 2 2 2\n0 4 5 6 0 2 3 2 0\n"
                               "2 4 5 0 0 0 0 0 0\n3 6 40 24 0 0 0 0 0\n");
  auto apart = packets("v1.2/old");
  std::ranges::copy(packets("art/new"), std::back_inserter(apart));
  EXPECT_THAT(apart, SizeIs(8));
  // The order of the packets is left open, but each must occur as often as it does in the two sets
  // linked apart.
  EXPECT_THAT(packets("both"), UnorderedElementsAreArray(apart));
}

TEST_F(Mshjoin, FaultyInputIsReportedAndTheRestStillLinks) {
  const struct {
    const char *file, *from, *to, *message;
  } cases[] = {
      {"a.msh", "a.mat", "none", "can't open none\nnone: No such file or directory\n"},
      {"a.msh", "NTEX=1", "NTEX=2", "NTEX does not match"},
      {"a.msh", "TEX[0]=", "TEX[0]", "? TEX[0]a.pxm\n"},
      {"a.ply", "4 2 4", "4 2 5", "a.ply: line 14: unexpected end of file"},
      {"a.ply", "4 2 4", "4 2 3", "more lines than the count says"},
      {"a.ply", "1 0 1 2 3", "1 0 1 2 4", "vertex index out of range"},
      {"a.ply", "1 0 1 2 3", "4 0 1 2 3", "unknown polygon type"},
      {"a.mat", "\n3\n", "\n2\n", "more lines than the count says"},
      {"a.mat", "0,3", "0-4", "a.mat: line 3: no polygon 4: the model has 4"},
      {"a.mat", "T 0", "T 1", "no texture 1: the model has 1"},
      {"a.mat", "F T", "F X", "expected a material"},
      {"a.grp", "\n1\n", "\n2\n", "unexpected end of file"},
      {"a.grp", "2  3", "", "expected a group's name"},
  };
  for (const auto& [file, from, to, message] : cases) {
    SCOPED_TRACE(dos::format("%s: %s", file, to));
    test::writeModelSet(box, "a");
    test::edit(box, "a.ply", "3 2 40 24", "2 2 1 0");  // a sprite is lost without its material
    // Comes after the sprite has been turned into a line between vertices 2 and 1, so that a fault
    // in the material file cannot take a packet away through it.
    test::edit(box, file, from, to);
    const auto outcome = box.run({"mshjoin", "a", "b"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr(message));
    // The four packets of b must survive whatever is wrong with a.
    EXPECT_THAT(packets("out"), SizeIs(Ge(4)));
  }
}

TEST_F(Mshjoin, GroupListsLoseTheirBlanksAndAreRaisedAsTheyRead) {
  // Numbers are read and written again, so 03 becomes 3, +1 becomes 1 and 00 becomes 0. Blanks
  // within a list go, the text behind it stays, and unfinished forms such as 2, or 2- are kept.
  box.write("b.grp",
            "@GRP940801\n1\nLists 9 3\n"
            "0-1,2\n 0 - 1 , 2 x\n03,1\n1-2-3\n2,\n3 x\n+1-0\n3-0,00\n0-1,2-\n");
  const std::string odd = "o\nd";  // a LF in the name of an input ends a line in its group
  box.write(odd + ".msh", "@MSH940801\nPLY=a.ply\nMAT=a.mat\nGRP=a.grp\nNTEX=1\nTEX[0]=a.pxm\n");
  ASSERT_EQ(box.run({"mshjoin", "b", odd}).status, 0);
  EXPECT_THAT(box.read("out.grp"),
              EndsWith("Lists 9 3\r\n0-1,2\r\n0-1,2 x\r\n3,1\r\n1-2-3\r\n2,\r\n3 x\r\n"
                       "1-0\r\n3-0,0\r\n0-1,2-\r\nb 1 4\r\n0-3\r\n"
                       "Part 7\t2  3\r\n4-5,6\r\n7\r\no\r\nd 1 4\r\n4-7\r\n"));

  test::edit(box, "b.grp", "\n3 x", "\n4 x");
  EXPECT_THAT(box.run({"mshjoin", "b"}).err,
              HasSubstr("b.grp: line 9: polygon number out of range"));
}

TEST(VectorLine, TheKitsOwnFormIsJudgedAsTheGeneralReaderJudgesIt) {
  // Mixes the fixed form with near misses: a digit too many or too few, another sign, a small e, a
  // comma. 3.402823E+038 still fits a 32-bit float, while 9.999999E+038 does not.
  const std::vector<std::string> pieces{" 1.000000E+001",
                                        "-3.559000E+000",
                                        "-0.000000E+000",
                                        "9.999999E+037",
                                        "9.999999E+038",
                                        "3.402823E+038",
                                        "1.000000E+039",
                                        "1.234567E-045",
                                        "5.000000E-999",
                                        "1.000000e+001",
                                        "1.00000E+001",
                                        "1.0000000E+001",
                                        "1.000000E+01",
                                        "1.000000E+0001",
                                        "+1.000000E+000",
                                        "--1.000000E+000",
                                        "1,000000E+000",
                                        "1.000000E*000",
                                        "1.000000Ex000",
                                        "inf",
                                        "1.5",
                                        "nan",
                                        " ",
                                        "\t",
                                        "x",
                                        "7"};
  // The fixed seed gives the same lines on each run of a build, so a failure can be repeated.
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<std::size_t> length(1, 7);
  for (int round = 0; round < 100000; ++round) {
    std::string line;
    for (std::size_t count = length(random); count > 0; --count) {
      line += pieces[pick(random)];
      // Without the blank, two pieces run together, which also tests where one number ends and the
      // next begins.
      if (random() % 2 == 0) line += ' ';
    }
    const auto vector = mshformat::parseVectorLine<double>(line);
    // Both sides must agree on refusals as well: the quick check may accept a line exactly when
    // the general reader parses it and finds its values storable.
    ASSERT_EQ(modelutil::isStorableVectorLine(line), vector && mshformat::isStorable(*vector))
        << line;
  }
}

TEST(PolygonLine, ALineIsKeptOnlyWhenItIsWrittenSo) {
  // Some numbers are chosen for overflow: 6442450943 is 2 to the power of 32 plus 2147483647, so
  // cutting it to 32 bits would give a plausible value. 007 reads as a number but would not be
  // written that way.
  const std::vector<std::string> pieces{
      "0",          "7", "10", "65535", "007", "1234567", "123456789", "4294967295",
      "6442450943", "a", "-1", "+3",    " ",   " ",       "\t",        "x"};
  std::mt19937 random(13);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  int kept = 0;
  for (int round = 0; round < 200000; ++round) {
    std::string line = pieces[pick(random)];
    // The bound is drawn again on each pass, so a line gets nine numbers, or ten in about half of
    // the cases.
    for (int number = 1; number < 9 + static_cast<int>(random() % 2); ++number) {
      line += random() % 8 == 0 ? pieces[pick(random)] : " ";
      // The remainder picks from the first nine pieces, which are the plain numbers; the separator
      // above is, one time in eight, any piece at all.
      line += pieces[pick(random) % 9];
    }
    const auto polygon = mshformat::parsePolygonLine(line);
    if (!polygon || !mshjoin::isWrittenPolygonLine(line, *polygon)) continue;
    // A kept line is copied instead of formatted, so it must equal what the formatter would write,
    // byte for byte.
    ASSERT_EQ(mshformat::formatPolygonLine(*polygon), line);
    ++kept;
  }
  // Lines that are not kept are skipped above, so without this the loop could pass without
  // comparing anything.
  EXPECT_GT(kept, 100);

  // What the kit writes is kept, up to the longest numbers that are judged.
  for (const auto& [type, most] : {std::pair{0, 0}, {9, 9}, {0x10, 10}, {0x9999999, 999999999}}) {
    mshformat::PolygonLine polygon{type};
    polygon.vertices.fill(most);
    polygon.normals = {1, most, 22, 333};
    EXPECT_TRUE(mshjoin::isWrittenPolygonLine(mshformat::formatPolygonLine(polygon), polygon))
        << mshformat::formatPolygonLine(polygon);
  }
}

TEST_F(Mshjoin, TotalsEndAt65535) {
  // With the 4 vertices of a this makes exactly 65535, the highest total that is accepted.
  std::string ply = "@PLY940102\n65531 0 0\n";
  for (int vertex = 0; vertex < 65531; ++vertex) ply += "0 0 0\n";
  box.write("big.ply", ply);
  box.write("big.msh", "@MSH940102\nPLY=big.ply\nMAT=big.mat\nNTEX=0\n");
  box.write("big.mat", "@MAT940102\n0\n");
  ASSERT_EQ(box.run({"mshjoin", "a", "big"}).status, 0);
  // A model without polygons still gets its group, with no list lines and a count of 0.
  EXPECT_THAT(box.text("out.grp"), EndsWith("\nbig 0 0\n"));

  // The joined set has 65535 vertices and b brings 4 more; the run must stop before it creates the
  // output.
  const auto outcome = box.run({"mshjoin", "-o", "more", "out", "b"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, EndsWith("more.msh: more than 65535 vertices\n"));
  EXPECT_FALSE(box.exists("more.msh"));
}

TEST_F(Mshjoin, ReplacesAnInputOnlyWithAWholeSet) {
  const auto files = box.files();
  const std::string msh = box.read("a.msh");
  test::Launch launch;
  // Puts temporary files into the sandbox, where the comparison of file names below would find any
  // that stay behind.
  launch.environment["TMPDIR"] = box.path();
  EXPECT_EQ(box.run({"mshjoin", "-o", "a", "a", "none"}, launch).status, 1);

  launch.diskSpace = 200;  // enough for each temporary file, but not for the new PLY file
  EXPECT_THAT(box.run({"mshjoin", "-o", "a", "a", "b"}, launch).err, HasSubstr("\na.ply: "));
  launch.diskSpace = 20;
  EXPECT_THAT(box.run({"mshjoin", "-o", "a", "a", "b"}, launch).err, HasSubstr(box.path()));
  EXPECT_EQ(box.read("a.msh"), msh);

  launch.diskSpace.reset();
  EXPECT_EQ(box.run({"mshjoin", "-o", "a", "a", "b"}, launch).status, 0);
  // Has to come before packets(), which adds linked.gmf to the sandbox.
  EXPECT_EQ(box.files(), files);
  EXPECT_THAT(packets("a"), SizeIs(8));
}

TEST_F(Mshjoin, CommandLines) {
  // Options end at the first input, so a later -v is taken for a model and looked up as -v.msh.
  const std::tuple<test::Command, int, const char*> cases[] = {
      {{"mshjoin"}, 1, "usage: mshjoin [-h]"},
      {{"mshjoin", "-h"}, 0, "-o filename: name the output MSH file\n"},
      {{"mshjoin", "-o"}, 1, "filename missing\nVersion 1.04"},
      {{"mshjoin", "-O", "a"}, 1, "unknown option '-O'\n"},
      {{"mshjoin", "a", "-v"}, 1, "can't open -v.msh\n"},
      {{"mshjoin", "none.arg", "a"}, 1, "can't open none.arg\n"},
      {{"mshjoin", "-o", "no/x", "a"}, 1, "can't open no/x.msh\n"},
  };
  for (const auto& [command, status, message] : cases) {
    const auto outcome = box.run(command);
    EXPECT_EQ(outcome.status, status) << message;
    EXPECT_THAT(outcome.err, HasSubstr(message));
  }
}

}  // namespace

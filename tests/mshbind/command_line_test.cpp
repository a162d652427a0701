// Options, argument and project files, the summaries, and the care taken over outputs.
#include "tests/mshbind/fixture.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

// Only the start of the usage text; the tests match it as a prefix or as part of a longer message.
const std::string usageHead = "Version 3.72 Tue Oct  1 00:00:00 1996\nUsage : mshbind [options]";

TEST_F(Mshbind, EachModelKeepsThePlacementThatItWasNamedUnder) {
  writeModel("m", {.vertices = "0 2.5 -2.5\n", .polygons = "", .materials = ""});
  // The options of an argument file carry on from the command line and back to it: the first two
  // models in here still have the translation 3 -10 10, and the last model on the command line has
  // the 0 0 0 that is set in here.
  box.write("more.ARG", "-sa -3\tm\r\n-sa 0 m -S 16384 -t 0 0 0\nm");
  const Outcome outcome = link({"-sc", "3", "m", "-s", "0.5", "m", "-s", "1", "-t", "3", "-10",
                                "10", "m", "more.ARG", "-s", "0.000030517578125", "m"});
  EXPECT_EQ(outcome.err, "WARNING: \"m\" is out of the QR-V coordinate!\n");
  EXPECT_EQ(outcome.status, 0);
  // The scale 3 acts as 4, the power of two whose exponent 2 is stored, so 2.5 becomes 10.
  EXPECT_THAT(placed(0), ElementsAre(0, 10, -10, 2));
  EXPECT_THAT(placed(1), ElementsAre(0, 1, -1, -1));
  // Coordinates are rounded before they are moved: 2.5 becomes 3, and 3 - 10 = -7.
  EXPECT_THAT(placed(2), ElementsAre(3, -7, 7, 0));
  // With -sa the exponent stays 0: 2.5 times -3 is -7.5, rounded to -8, and moved by -10 to -18. A
  // factor of 0, as for the next model, acts like 1.
  EXPECT_THAT(placed(3), ElementsAre(3, -18, 18, 0));
  EXPECT_THAT(placed(4), ElementsAre(3, -7, 7, 0));
  // 2.5 times 16384 is 40960, too much for a signed 16-bit coordinate, so it wraps to -24576. This
  // is the model that the warning is about.
  EXPECT_THAT(placed(5), ElementsAre(0, 40960 - 65536, 65536 - 40960, 14));
  EXPECT_THAT(placed(6), ElementsAre(0, 0, 0, -15));
}

TEST_F(Mshbind, ACommandLineThatLinksNothingWritesNothing) {
  writeModel("m");
  box.write("bad.prj", "PRJ940401\n");
  const struct {
    Command words;
    int status;
    std::string message;
  } cases[] = {
      {{}, 0, usageHead},
      {{"-o", "out.gmf"}, 0, usageHead},
      {{"-x", "m"}, 1, "-x : Illegal option.\n" + usageHead},
      {{"-id"}, 1, usageHead},
      {{"m", "-t", "1", "2"}, 1, usageHead},
      {{"-s", "-1e-7", "m"}, 1, "\nBad scale factor: -1E-007 (must be > 0)\n"},
      {{"-s", "0", "m"}, 2, "\nBad argument: -s 0\n"},
      {{"m", "-s", "big", "m"}, 2, "\nBad argument: -s big\n"},
      {{"-s", "16385", "m"}, 2, "\nBad argument: -s 16385\n"},
      {{"-s", "0.000015", "m"}, 2, "\nBad argument: -s 0.000015\n"},
      {{"-sa", "1e999", "m"}, 2, "\nBad argument: -sa 1e999\n"},
      {{"bad.prj"}, 3, "\n\"" + box.path("bad.prj") + "\" is not a PRJ file\n"},
      {{"m", "none.arg"}, 30, "\nCannot open: \"none.arg\"\n"},
      {{"none.prj"}, 30, "\nCannot open: \"none.prj\"\n"},
      {{"-o", "none/a.gmf", "m"}, 30, "\nCannot open: \"none/a.gmf\"\n"},
      {{"none"}, 1, "Cannot open: \"none.msh\"\n"},
  };
  const auto before = box.files();
  for (const auto& [words, status, message] : cases) {
    const Outcome outcome = link(words);
    EXPECT_THAT(outcome.err, StartsWith(message));
    EXPECT_EQ(outcome.status, status) << message;
    EXPECT_EQ(box.files(), before);
  }
}

TEST_F(Mshbind, AMissingModelFailsTheRunButTheRestAreLinked) {
  writeModel("car.v2");
  writeModel("msh/TREE");
  box.write("car.v2.msh", "@MSH940101\nPLY=.\\CAR.v2.ply\nMAT=car.v2.mat\nNTEX=1\nother\n");
  // Behind a first model, an unknown option is only a warning, and the word after it is still
  // taken for a model. The name tree must find msh/TREE.
  const Outcome outcome = link({"car.v2.msh", "-x", "none", "tree"});
  EXPECT_EQ(outcome.err,
            "WARNING: \"NTEX=1\" may be wrong in \"car.v2.msh\" line=5\n"
            "WARNING: Bad argument: -x none\n"
            "Cannot open: \"none.msh\"\n");
  EXPECT_EQ(outcome.status, 1);
  // The number of objects is at byte 8 of the header; the two models that could be read are both
  // linked.
  EXPECT_EQ(dos::loadLe32(box.bytes("a.gmf"), 8), 2U);
}

TEST_F(Mshbind, VerboseSummariesTellOfEachModelAndOfTheFile) {
  // The index 7 is not kept: the summary lists the texture as TEX[0], by its position.
  writeModel("art/m", {.textures = "TEX[7]=wood\n"});
  box.write("pxm/wood.pxm", pxm(2, {0, 0}));
  const Outcome outcome = link({"-v", "-s", "4", "-t", "0", "1", "0", "art\\m"});
  // Progress goes to the error stream, each message ending in a CR so that the next one overwrites
  // it; blanks cover what a longer message left.
  EXPECT_EQ(outcome.err,
            "mshbind Version 3.72 Tue Oct  1 00:00:00 1996\n(Reading art\\m...)             \r"
            "(Reading m.ply...)        \r\r(Reading m.mat...)      \r(Writing PRIMITIVES...)\r"
            "(Writing VERTICES...)  \r(Writing NORMALS...)   \r");
  // The sizes must add up: 12 + 28 + 16 + 40 + 72 = 168 bytes, with 8 bytes for each vertex and
  // each normal.
  EXPECT_EQ(outcome.out,
            "[0] =============== MSH ==============\n   MSH files   : " + box.path("art/m.ply") +
                ", m.mat, (null)\n"
                "\tTEX[0] = ../PXM/wood.pxm\n"
                "   POLYGON     :     1\n"
                "   VERTEX      :     5\n"
                "   NORMAL      :     9\n"
                "   MATERIAL    :     1\n"
                "   Scale       :     4\n"
                "   Translation : (0, 1, 0)\n"
                "   Range       : (-16, 1, -36)-(40, 45, 48)\n"
                "================= GMF ==================\n"
                "   Output GMF  : a.gmf\n"
                "   GMF header  :       (    12 bytes)\n"
                "   Objects     :     1 (    28 bytes)\n"
                "   Primitives  :     1 (    16 bytes)\n"
                "                     1\t... Flat Colored Triangles\n"
                "   Vertices    :     5 (    40 bytes)\n"
                "   Normals     :     9 (    72 bytes)\n"
                "----------------------------------------\n"
                "Total file size:           168 bytes\n");
}

TEST_F(Mshbind, TotalsGoBeyondSixteenBits) {
  // One model stays within 16 bits with 65535 lines, while two have 131070, at 12 bytes each
  // 1572840 bytes.
  ModelSet set{.polygons = "", .materials = "0-65534 0 F C 1 2 3\n"};
  for (int count = 0; count < 65535; ++count) set.polygons += "2 0 1 0 0 0 0 0 0\n";
  writeModel("m", set);
  EXPECT_THAT(link({"-v", "m", "m"}).out,
              HasSubstr(": 131070 (1572840 bytes)\n                131070\t... Flat Lines\n"));
}

TEST_F(Mshbind, AProjectGivesIdsToAHeaderThatCompiles) {
  for (const char* name : {"car", "tree", "rock"}) writeModel(name);
  // The line behind the version is the title even if it starts with a number, so 9 gives no ID.
  // Lines without a number are skipped, and 70000 shows that an ID may exceed 16 bits.
  box.write("p.prj", "# ids\n@PRJ940401\n9 title\n5 CAR\nnothing\n7 tree.msh\n\n70000 car\n");
  // Creates a directory whose name and slash would end the comment in the header; the header puts
  // a blank between the two characters.
  box.write("odd*/keep", "");
  ASSERT_EQ(link({"-o", "odd*/3d-set.v2.gmf", "p.prj", "rock"}).err, "");
  EXPECT_THAT(box.text("3d-set.v2.h"),
              MatchesRegex("/\\*\n \\*\tGMF ID List for \"odd\\* /3d-set.v2.gmf\"\n \\*\n"
                           " \\*\t\t Created by mshbind\\(v3.72\\) at ..:.. ../../..\n \\*\n"
                           " \\*\tmshbind[^\n]*\n \\*/\n\nint .*"));
  // The file name becomes a C identifier: an underscore goes before the leading digit and replaces
  // the dash and the dot. The model rock comes from the command line and gets -1.
  EXPECT_THAT(box.read("3d-set.v2.h"),
              testing::EndsWith("int _3d_set_v2_list[] = {\r\n\t5,\t/* CAR */\r\n"
                                "\t7,\t/* tree */\r\n\t70000,\t/* car */\r\n"
                                "\t-1,\t/* rock has no ID */\r\n};\r\n"));
  box.shell("cc -fsyntax-only -Werror 3d-set.v2.h");

  const std::string old = box.write("old.prj", "@PRJ1\ntitle\n3 rock\n4 tree\n");
  // Here the projects only supply IDs, so rock is not linked. Both know tree, and the 4 of the
  // file named first wins over the 7.
  EXPECT_EQ(link({"-ID", "old.prj", "-id", "p.prj", "tree"}).err,
            "WARNING: \"" + old + "\" has a bad version: @PRJ1\n");
  EXPECT_THAT(box.text("a.h"), HasSubstr("{\n\t4,\t/* tree */\n};"));
}

TEST_F(Mshbind, NoOutputReplacesAnInputOrTheOtherOutput) {
  writeModel("art/m", {.textures = "TEX[0]=wood\n"});
  box.write("pxm/wood.pxm", pxm(2, {0, 0}));
  box.write("ids.h", "@PRJ940401\ntitle\n");
  for (const std::string input : {"art/m.msh", "art/m.ply", "art/m.mat", "pxm/wood.pxm"}) {
    const std::string before = box.read(input);
    const Outcome outcome = link({"-o", "./" + input, "art/m"});
    EXPECT_EQ(outcome.err, "\n./" + input + ": Output would replace an input\n");
    EXPECT_EQ(outcome.status, 30);
    EXPECT_EQ(box.read(input), before);
  }
  const auto before = box.files();
  // The header takes its name from the output, so ids.gmf brings ids.h, which is the project being
  // read. In the next run the header would be out.h, the output itself.
  EXPECT_EQ(link({"-id", "ids.h", "-o", "ids.gmf", "art/m"}).status, 30);
  EXPECT_EQ(link({"-id", "ids.h", "-o", "out.h", "art/m"}).status, 30);
  EXPECT_EQ(box.files(), before);
}

TEST_F(Mshbind, AFaultyModelLeavesTheEarlierOutput) {
  writeModel("good");
  // Vertex 99 does not exist. The good model comes first, so the fault shows up only after one
  // model has been read without trouble.
  writeModel("bad", {.polygons = "0 1 2 99 0 0 0 0 0\n"});
  box.write("a.gmf", "earlier");
  EXPECT_EQ(link({"good", "bad"}).status, 77);
  EXPECT_EQ(box.read("a.gmf"), "earlier");
}

TEST_F(Mshbind, AFullDiskIsReportedForEitherOutput) {
  writeModel("m", {.vertices = "0 0 0\n", .normals = "", .polygons = "", .materials = ""});
  box.write("p.prj", "@PRJ940401\ntitle\n1 m\n");
  // The GMF file takes 12 bytes of header, 28 for the object and 8 for the vertex, 48 in all. With
  // 47 it fails on its last byte; with 48 it just fits, and the longer ID header fails instead.
  for (const auto& [space, file] : {std::pair{47U, "a.gmf"}, {48U, "a.h"}}) {
    const Outcome outcome = link({"p.prj"}, {.diskSpace = space});
    EXPECT_EQ(outcome.err, dos::format("\nFail to write: \"%s\" at %d bytes\n", file, space));
    EXPECT_EQ(outcome.status, 36);
  }
}

}  // namespace
}  // namespace test

/*
 * Tests the scaling, turning and shifting of model sets at two levels. The first tests call the
 * geometry and line functions directly. The fixture's tests put a small set named car into a
 * sandbox, run the program on it and compare files, messages and exit status; without -o the
 * output is named a. Where two sets may differ in text but not in meaning, both are linked with
 * mshbind and the resulting bytes compared.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "mshtrans/geometry.h"
#include "mshtrans/rewrite.h"
#include "platform/dos/scanner.h"
#include "tests/support/model_set.h"

namespace mshtrans {
namespace {

using namespace testing;

TEST(Geometry, TurnsAboutXThenYThenZ) {
  const auto turned = [](Vector angles, Vector vector) {
    return rotateVector(buildRotation({.rotation = angles}), vector);
  };
  // Right angles are compared exactly, so the rotation must hold true zeros there, where std::cos
  // of a rounded half pi gives about 6e-17.
  EXPECT_EQ(turned({90, 0, 0}, {1, 2, 3}), (Vector{1, -3, 2}));
  EXPECT_EQ(turned({0, 90, 0}, {1, 2, 3}), (Vector{3, 2, -1}));
  EXPECT_EQ(turned({0, 0, 90}, {1, 2, 3}), (Vector{-2, 1, 3}));
  // The innermost call turns first, which spells out the order X, Y, Z. Products of rounded sines
  // and cosines differ slightly, hence the tolerance.
  EXPECT_THAT(turned({10, 20, 30}, {1, 2, 3}),
              Pointwise(DoubleNear(1e-12),
                        turned({0, 0, 30}, turned({0, 20, 0}, turned({10, 0, 0}, {1, 2, 3})))));
}

TEST(Geometry, NormalsFollowTheirFaces) {
  // The scales have from zero to three negative factors, and one is flat in x. That flat face
  // still has a normal, (-6, 0, 0) before corners are exchanged and the rotation applied, which
  // dividing by the scale could not find.
  for (const Vector scale : {Vector{2, 1, 5}, {-1, 3, 1}, {-2, -1, 3}, {0, 2, -3}, {-2, -2, -2}}) {
    const TransformSettings settings{.scale = scale, .rotation = {10, 20, 30}};
    const Transform transform(settings, {});
    // The two points are edges from the origin with the cross product (1, 1, 1), the normal tested
    // below. No translation is set, so the transformed points still serve as edges.
    Vector a = transform.transformVertex({1, -1, 0});
    Vector b = transform.transformVertex({0, 1, -1});
    // A mirror reverses the turn of the face, so its corners change places before the cross
    // product is taken.
    if (settings.mirrors()) std::swap(a, b);
    Vector cross{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double length = std::hypot(cross[0], cross[1], cross[2]);
    for (double& coordinate : cross) coordinate /= length;
    EXPECT_THAT(transform.transformNormal({1, 1, 1}), Pointwise(DoubleNear(1e-12), cross));
    // A zero normal has no length to divide by and must stay zero.
    EXPECT_EQ(transform.transformNormal({}), Vector{});
  }
}

TEST(PolygonLines, TakeATypeOfDecimalDigitsAsScanfReadsIt) {
  const std::string_view pieces[] = {" ",  "\t",          "\r", "+", "-",  "0", "7",
                                     "12", "99999999999", "a",  "x", "0x", "."};
  std::mt19937 random(4);
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    for (auto count = random() % 6; count-- > 0;) line += pieces[random() % std::size(pieces)];
    std::int32_t type = 0;
    // The scanner has to read a number and a blank has to follow. "0x" fails because x comes after
    // the 0, and "12" alone because nothing follows it.
    dos::Scanner scanner(line);
    const bool read =
        scanner.read(type) && !scanner.rest().empty() && dos::isSpace(scanner.rest().front());
    ASSERT_EQ(hasDecimalType(line), read) << '"' << line << '"';
  }
}

class Mshtrans : public Test {
 protected:
  Mshtrans() { test::writeModelSet(box, "car"); }

  test::Outcome run(test::Command words) const {
    words.insert(words.begin(), "mshtrans");
    return box.run(words);
  }

  // Returns the bytes of the linked model by value, as the next call writes over the same
  // linked.gmf. Equal bytes let sets count as the same even when their versions or file names
  // differ.
  [[nodiscard]] dos::Bytes linked(const std::string& name) const {
    box.shell("mshbind -o linked.gmf " + name);
    return box.bytes("linked.gmf");
  }

  test::Sandbox box;
};

TEST_F(Mshtrans, MirrorTurnsFacesOverWithTheirCornerData) {
  // Only the last extension of a.v2.msh is replaced for the other files, and a word behind the
  // input name is not taken as an option.
  ASSERT_EQ(run({"-Q", "-s", "1", "-1", "1", "-o", "a.v2.msh", "car", "-ignored"}).status, 0);
  EXPECT_EQ(
      box.text("a.v2.msh"),
      "@MSH940102\nPLY=a.v2.ply\nMAT=a.v2.mat\n# note\nGRP=a.v2.grp\nNTEX=1\nTEX[0]=car.pxm\n");
  // Polygons 0 and 1 have their second and third corners exchanged, which restores the turn that
  // negating y reversed. The lines of types 2 and 3 keep their order.
  EXPECT_EQ(box.text("a.v2.ply"),
            "@PLY940801\n4 2 4\n# Vertices\n"
            " 0.000000E+000  0.000000E+000  0.000000E+000\n"
            " 1.000000E+001  0.000000E+000  0.000000E+000\n"
            " 0.000000E+000 -2.000000E+001  3.000000E+001\n"
            " 1.000000E+001 -2.000000E+001  3.000000E+001\n"
            " 0.000000E+000 -8.320503E-001 -5.547002E-001\n"
            " 0.000000E+000  0.000000E+000  1.000000E+000\n"
            "1 0 2 1 3 0 0 0 0\n0 0 2 1 0 0 0 1 0\n2 0 1 3 0 0 0 0 0\n3 2 40 24 0 0 0 0 0\n");
  // Corner data follow the polygons that use them: the materials of polygons 0 and 1 are swapped,
  // while the G material of polygon 2, whose corners stayed, is not. This is compared through
  // read, which shows the carriage returns.
  EXPECT_EQ(box.read("a.v2.mat"),
            "@MAT940801\r\n3\r\n0,3\ta F T 0 1 2 5 6 3 4 7 8\r\n"
            "1\t0 G G 1 1 1 3 3 3 2 2 2 4 4 4\r\n2\t1 F G 5 5 5 6 6 6 7 7 7 8 8 8\r\n");
  EXPECT_EQ(box.text("a.v2.grp"), box.text("car.grp"));
}

TEST_F(Mshtrans, InverseGivesTheModelBack) {
  // One run scales, then turns, then shifts, so undoing it takes separate runs in the reverse
  // order. The angle is 30 degrees in radians, and the second negative scale swaps the corners
  // back.
  box.shell(
      "mshtrans -s -2 3 4 -r 0 0 30 -t 5 6 7 -o b car && mshtrans -t -5 -6 -7 -o c b &&"
      "mshtrans -rad -r 0 0 -0.5235987756 -o d c && mshtrans -s -0.5 0.333333333 0.25 -o e d");
  // Without this a program that changed nothing would pass the next check.
  EXPECT_NE(linked("b"), linked("car"));
  EXPECT_EQ(linked("e"), linked("car"));
}

TEST_F(Mshtrans, OldFormLinksTheSameConvertedOrKept) {
  test::writeModelSet(box, "old", 940101);
  test::edit(box, "old.ply", "2 0 1 3", "2 0 3 1");
  EXPECT_THAT(run({"-q", "old"}).err,
              HasSubstr("WARNING: \"old.mat\" is old.  Convert to the new version.\n"));
  EXPECT_THAT(box.text("a.ply"), StartsWith("@PLY940102\n"));
  EXPECT_THAT(box.text("a.mat"), StartsWith("@MAT940801\n"));
  EXPECT_THAT(box.text("a.grp"), StartsWith("@GRP940102\n"));
  EXPECT_EQ(linked("a"), linked("old"));

  // With -k the old version stays in the file and the warning goes away, yet the linked result
  // must be the same.
  EXPECT_THAT(run({"-q", "-k", "old"}).err, Not(HasSubstr("WARNING")));
  EXPECT_THAT(box.text("a.msh"), StartsWith("@MSH940101\n"));
  EXPECT_EQ(linked("a"), linked("old"));
}

TEST_F(Mshtrans, SharedFilesAndTexturesAreFoundFromTheOutput) {
  test::writeModelSet(box, "v1.2/bus");
  // A decoy beside the output: a texture name left relative to the input's folder would find this
  // file, and the linked bytes would differ.
  box.write("out/bus.pxm", "another texture");
  ASSERT_EQ(run({"-c", "-o", "out\\a", "v1.2/bus"}).status, 0);
  EXPECT_FALSE(box.exists("out/a.ply"));
  EXPECT_THAT(box.text("out/a.msh"), HasSubstr("PLY=../v1.2/bus.ply\n"));
  EXPECT_EQ(linked("out/a"), linked("v1.2/bus"));

  // Mirroring changes vertices and corner data, so neither PLY nor MAT can be shared and both are
  // written despite the option. The group file is still shared, as the GRP line shows.
  EXPECT_THAT(run({"-CPMG", "-s", "-1", "1", "1", "car"}).err,
              EndsWith("WARNING: Cannot share PLY file\nWARNING: Cannot share MAT file.\n"));
  EXPECT_THAT(box.text("a.ply"),
              StartsWith("# Created by mshtrans(v1.81) -s -1 1 1 -cmg from \"car.ply\" at "));
  EXPECT_THAT(box.text("a.msh"), HasSubstr("MAT=a.mat\n# note\nGRP=car.grp\n"));
}

TEST_F(Mshtrans, ReportsAndScalesAboutAFarCentre) {
  box.write("car.msh", "@MSH940102\nPLY=car.ply\nMAT=car.mat\nNTEX=0\n");
  box.write("car.ply", "@PLY940102\n2 0 0\n100000 -90000 0\n100010 -90004 2\n");
  box.write("car.mat", "@MAT940801\n0\n");
  const auto outcome = run({"-v", "-l", "-cm", "-s", "2", "2", "2", "car"});
  // Each range is doubled about its own centre and not about zero: x has centre 100005 and
  // half-width 5, so it becomes 100005 - 10 to 100005 + 10.
  EXPECT_EQ(outcome.out,
            "\n\tInput  MSH   : car\n\tOutput MSH   : a\n\n"
            "\tScale        :     2,     2,     2\n"
            "\tRotation     :     0,     0,     0  (degree)\n"
            "\tTranslation  :     0,     0,     0\n"
            "\tRange      x : +100000.0 ... +100010.0 (center:+100005.0)\n"
            "\t           y :  -90004.0 ...  -90000.0 (        -90002.0)\n"
            "\t           z :      +0.0 ...      +2.0 (            +1.0)\n\n"
            "             car.ply ->           a.ply\n"
            "             car.mat ->         car.mat (Shared)\n"
            "              (null) ->           a.grp\n"
            "             car.msh ->           a.msh\n\n"
            "\tNew Range  x :  +99995.0 ... +100015.0 (center:+100005.0)\n"
            "\t           y :  -90006.0 ...  -89998.0 (        -90002.0)\n"
            "\t           z :      -1.0 ...      +3.0 (            +1.0)\n");
  // A set without a GRP line still gets a group file, holding 0 groups.
  EXPECT_THAT(outcome.err, EndsWith("WARNING: Missing GRP file (\"car.msh\" line=4.)\n"));
  EXPECT_THAT(box.text("a.msh"), EndsWith("MAT=car.mat\nGRP=a.grp\nNTEX=0\n"));
  EXPECT_THAT(box.text("a.grp"), EndsWith("\n@GRP940102\n# Number of Groups\n0\n"));
}

TEST_F(Mshtrans, NamesMayHoldBlanks) {
  ASSERT_EQ(run({"-o", "my car", "car"}).status, 0);
  // With -c the new set points to the files of the first run, so the linker too must read a name
  // with a blank.
  ASSERT_EQ(run({"-c", "my car"}).status, 0);
  EXPECT_THAT(box.text("a.msh"), HasSubstr("PLY=my car.ply\n"));
  EXPECT_EQ(linked("a"), linked("car"));
}

TEST_F(Mshtrans, NeverReplacesAnInput) {
  const std::string ply = box.read("car.ply");
  // Both names lead to the same set despite the folder and the letter case. An exit status keeps
  // eight bits, so 5004 is seen as 140.
  EXPECT_EQ(run({"-o", "./car", "CAR"}).status, 5004 % 256);

  box.write("other.msh", box.read("car.msh"));
  // With car.msh gone, its presence at the end proves that the run wrote it. other.msh still names
  // car.ply, so that output would be an input and must stay untouched.
  box.shell("rm car.msh");
  const auto outcome = run({"-s", "2", "2", "2", "-o", "car", "other"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("WARNING: Cannot overwrite \"car.ply\"\n"));
  EXPECT_EQ(box.read("car.ply"), ply);
  EXPECT_TRUE(box.exists("car.msh"));
}

TEST_F(Mshtrans, FaultyInputWritesNothing) {
  // Cases without a message of their own expect "Syntax Error". 1e99 is beyond the float limit of
  // about 3.4e38 as read, while 3e38 passes it only once scaled by 2, and the two have separate
  // codes.
  const struct {
    const char *file, *from, *to;
    int code;
    const char* message = "Syntax Error";
  } cases[] = {
      {"car.msh", "@MSH", "MSH", 5000, "Syntax Error: MSH940801 line=1 \"car.msh\"\n"},
      {"car.msh", "940801", "1", 5001, "\"car.msh\" has a bad version: @MSH1\n"},
      {"car.msh", "PLY=", "ply=", 5002},
      {"car.msh", "MAT=", "mat=", 5003},
      {"car.msh", "car.grp", "none", 30, "Cannot open: \"none\""},
      {"car.ply", "@PLY", "@MAT", 6020},
      {"car.ply", "940801", "1", 6001, "bad version"},
      {"car.ply", "4 2 4", "4 2 65536", 6021},
      {"car.ply", "4 2 4", "4 2 5", 34, "Unexpected EOF: \"car.ply\""},
      {"car.ply", "10 0 0", "1e99 0 0", 6022},
      {"car.ply", "10 0 0", "3e38 0 0", 6003, "out of range"},
      {"car.ply", "0 0 1\n", "0 0\n", 6004},
      {"car.ply", "2 0 1 3", "a 0 1 3", 6005},
      {"car.ply", "2 0 1 3", "2a 0 1 3", 6005},
      {"car.ply", "2 0 1 3", "0x2 0 1 3", 6005},
      {"car.ply", "1 0 1 2 3", "1 0 1 2 4", 6017, "Bad Data: car.ply: polygon 0: no vertex 4"},
      {"car.mat", "\n3\n", "\nx\n", 6008},
      {"car.mat", "\n3\n", "\n4\n", 34, "Unexpected EOF: \"car.mat\""},
      {"car.mat", "0,3", "0,4", 6017, "Bad Data: car.mat: no polygon 4"},
      {"car.mat", "0,3 a F T 0 1 2 3 4 5 6 7 8", "0,3 a", 6009},
      {"car.mat", " 4 4 4", "", 6011},
      {"car.mat", "F T", "F H", 6016},
      {"car.mat", "801\n3\n0,3 a F T", "102\n3\n0,3 a F D", 6013, "\"Don't use -k.\""},
      {"car.grp", "@GRP", "GRP", 6018},
  };
  for (const auto& [file, from, to, code, message] : cases) {
    SCOPED_TRACE(dos::format("%s: %s", file, to));
    // Written anew for each case, since edit changes the files in place and faults would pile up.
    test::writeModelSet(box, "car");
    test::edit(box, file, from, to);
    const auto outcome = run({"-k", "-s", "2", "2", "2", "car"});
    EXPECT_EQ(outcome.status, code % 256);
    EXPECT_THAT(outcome.err, HasSubstr(message));
    // Holds for faults in the material and group files too, so the inputs must be checked before
    // the first output is written.
    EXPECT_FALSE(box.exists("a.ply"));
  }
}

TEST_F(Mshtrans, WrongCommandLinesAndAFullDiskFail) {
  // No words at all, an unknown word that still counts as a call for help, too few numbers and a
  // missing name all give the usage text without "Illegal", which -X does get.
  for (const test::Command& words : {test::Command{}, {"-help"}, {"-s", "1", "2"}, {"-o"}}) {
    const auto outcome = run(words);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, AllOf(HasSubstr("Usage: mshtrans"), Not(HasSubstr("Illegal"))));
  }
  EXPECT_THAT(run({"-X", "car"}).err, HasSubstr("Illegal option: -X!\nVersion 1.81 Mon"));
  test::Launch fullDisk;
  fullDisk.diskSpace = 100;
  EXPECT_EQ(box.run({"mshtrans", "car"}, fullDisk).status, 36);
}

}  // namespace
}  // namespace mshtrans

// The mshconv program as a user meets it: its command line, its reports and the files it writes.
#include <gmock/gmock.h>

#include <regex>

#include "tests/mshconv/drawing.h"

namespace mshconv::testing {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using Words = std::vector<std::string>;

/// A quadrangle in colour 3 and, at right angles to it, a triangle in colour 5.
const std::string corner =
    face(square, colour(3)) + face({{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}, colour(5));

// Every match of the pattern is replaced, so expected texts can say "at TIME" whatever the clock
// reads. Text without such a time comes back unchanged.
std::string withoutTime(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(at \d\d:\d\d \d\d/\d\d/\d\d)"), "at TIME");
}

TEST(Program, WritesASetThatMshbindLinks) {
  const test::Sandbox box;
  // The name has a folder and two dots. The output files are later read as car.v2.*, from the
  // sandbox's top folder, so the folder and just the last extension must be dropped.
  box.write("cad/car.v2.dxf", drawing(corner));
  const auto outcome = box.run(
      {"mshconv", "-quad", "-cl", "-dup", "-t", "1", "2", "-3.5", "-z-y", "cad\\car.v2.dxf"});
  ASSERT_EQ(outcome.status, 0) << outcome;
  EXPECT_EQ(outcome.out, "3\n5\n");
  // The progress texts overwrite one another by carriage return. The run of blanks wipes "Creating
  // normals..." before the shorter "Writing..." is put in its place.
  EXPECT_THAT(outcome.err, EndsWith("Reading...\rConverting...\rConverting...  93%\r"
                                    "Converting... done.\rCreating normals...\r"
                                    "                   \rWriting...\rWriting... done.\n"));

  const std::string origin = "# Created from \"cad\\car.v2.dxf\" by mshconv(v2.81) ";
  const std::string options = origin + "-quad1 -t 1 2 -3.5 -dup -z-y ";
  // read() shows the carriage returns, so this comparison also fixes the line ends of the msh
  // file. The other files are compared through text(), which gives plain line feeds.
  EXPECT_EQ(withoutTime(box.read("car.v2.msh")),
            options +
                "-cl at TIME\r\n@MSH940102\r\nPLY=car.v2.ply\r\nMAT=car.v2.mat\r\n"
                "GRP=car.v2.grp\r\n# Number of Texture Files\r\nNTEX=0\r\n");
  // The square brings 4 points and the triangle shares two of them, which makes 5 vertices. The 2
  // polygons and their 2 normals are doubled by -dup, hence "5 4 4". The first vertex is the
  // drawing's origin moved by -t. This header leaves out -cl, so two spaces stand before "at".
  EXPECT_THAT(
      withoutTime(box.text("car.v2.ply")),
      ::testing::StartsWith(options + " at TIME\n@PLY940102\n"
                                      "# Numbers of Vertices, Normals, and Polygons\n5 4 4\n"
                                      "# Vertices\n"
                                      " 1.000000E+000  2.000000E+000 -3.500000E+000\n"));
  EXPECT_EQ(withoutTime(box.text("car.v2.mat")),
            origin +
                "-cl at TIME\n@MAT940801\n# Number of Items\n2\n# Materials\n"
                "0,2\t0 F C 255   0   0\n1,3\t0 F C 255 255   0\n");
  // Fronts are numbered before backs: quadrangle 0 and triangle 1, then their backs 2 and 3. That
  // is why polygon 0 appears under both Quadrangles and Color_3, and polygon 3 under both
  // Triangles(back) and Back_5.
  EXPECT_EQ(withoutTime(box.text("car.v2.grp")),
            options +
                "-cl at TIME\n@GRP940102\n# Number of Groups\n8\n# Groups\n"
                "Triangles\t1  1\n1\nTriangles(back)\t1  1\n3\n"
                "Quadrangles\t1  1\n0\nQuadrangles(back)\t1  1\n2\n"
                "# Color_ID Lines Polygons\nColor_3\t1 1\n0\n"
                "# Color_ID Lines Polygons\nColor_5\t1 1\n1\n"
                "# Color_ID Lines Polygons\nBack_3\t1 1\n2\n"
                "# Color_ID Lines Polygons\nBack_5\t1 1\n3\n");
  EXPECT_EQ(box.run({"mshbind", "car.v2.msh"}).status, 0);
}

TEST(Program, ReadsThePointsAgainWhenAMergeDistanceLeavesThemUnkept) {
  // Triangles apart, whose corners are each drawn once: under a merge distance the first pass
  // does not keep so many points, and the second reads them again, to the same set.
  std::string faces;
  for (int k = 0; k < 3000; ++k) {
    const double x = 3.0 * k;
    // Neighbouring triangles start 3 apart and are 1 wide, so a merge distance of 1e-6 joins no
    // corners. The z that grows with k tilts each triangle differently, so the normals vary as
    // well.
    faces += face({{x, 0, 0}, {x + 1, 0.5, 0}, {x, 1, -0.25 * k}});
  }
  const auto set = [&](const std::vector<std::string>& options) {
    const test::Sandbox box;
    EXPECT_EQ(convert(box, faces, options).status, 0);
    std::string msh = withoutTime(box.text("a.msh"));
    // The first line of the msh file names the options and the time, which differ between the two
    // runs, so it is cut off. The ply and grp texts are compared whole.
    return std::array{msh.substr(msh.find('\n')), box.text("a.ply"), box.text("a.grp")};
  };
  const auto kept = set({});
  EXPECT_EQ(set({"-e", "1e-6"}), kept);
  // The 3000 triangles have 9000 corners, numbered from 0. Finding 8999 shows that the set being
  // compared holds them all unmerged; two sets that were wrong in the same way would still be
  // equal.
  EXPECT_NE(kept[1].find("8999"), std::string::npos);
}

TEST(Program, NamesItsOptionsInTheHeader) {
  // The header gives the values as the program took them, not as typed. -max -25536 wraps in 16
  // bits to 65536 - 25536 = 40000, and colour 258 keeps its low byte, 2. A later -tri cancels
  // -quad, -auto drops the -sc before it, and -quad2 without an angle means 1 degree.
  const std::pair<Words, const char*> cases[] = {
      {{"-V1", "-quad2x", "30", "-max", "-25536", "-s", "-a", "9", "-e", "1e-5", "-r", "-nopl"},
       "-v1 -quad2 30.0000 -max 40000 -g -e 1E-005 -r -nopl "},
      {{"-v2", "-quad3", "-nolight", "-sc", "2.5", "-back", "-Y", "-line"},
       "-v2 -quad3 -n -sc 2.5 -back "},
      {{"-quad", "-tri", "-sc", "2", "-auto", "-both", "-col", "1", "258", "3"},
       "-auto -both -col 1 2 3 "},
      {{"-quad2"}, "-quad2 1.0000 "},
  };
  const test::Sandbox box;
  box.write("a.dxf", drawing(corner));
  // Taken by value, because the program name and the input are added to the command and the table
  // is const. The input is given as "a", while the header has to name a.dxf.
  for (auto [command, header] : cases) {
    command.insert(command.begin(), "mshconv");
    command.emplace_back("a");
    ASSERT_EQ(box.run(command).status, 0);
    EXPECT_THAT(box.text("a.msh"),
                HasSubstr(std::string("\"a.dxf\" by mshconv(v2.81) ") + header + "at "));
  }
}

TEST(Program, WritesPolygonsNormalsAndFlagsForEachMode) {
  const Vector3 up{0, 0, -1};
  const Vector3 side{0, -1, 0};
  // The normalized sum of up and side, which smoothing gives to the two corners that both faces
  // share. It is written to seven digits because the normals read back from the file are compared
  // exactly.
  const Vector3 edge{0, -0.7071068, -0.7071068};
  const struct {
    Words options;
    // A line holds a kind (1 for a quadrangle, 0 for a triangle), four corners and four normals.
    // Quadrangles swap their last two corners, so the square 0 1 2 3 is written 0 1 3 2. A
    // triangle fills its fourth places with 0, but under -quad3 it becomes a quadrangle that
    // repeats its last corner, as in 1 0 4 4.
    const char* polygons;
    // Flat shading needs one normal for each face direction. With -s there is one for each of the
    // 5 vertices, equal ones included, and -dup appends their negatives, so the back of corner 3
    // uses normal 3 + 5 = 8. With -n two zero vectors remain, one for fronts and one for backs.
    Points normals;
    // The range of polygons, then a flag that is 1 with -n and 2 with -both, then F for flat or G
    // for smooth shading. Without -cl there is a single material, whose colour is added in the
    // comparison below.
    const char* material;
  } cases[] = {
      {{"-quad"}, "1 0 1 3 2 0 0 0 0\n0 1 0 4 0 1 1 1 0\n", {up, side}, "0-1\t0 F"},
      {{"-quad3", "-both"}, "1 0 1 3 2 0 0 0 0\n1 1 0 4 4 1 1 1 1\n", {up, side}, "0-1\t2 F"},
      {{"-quad", "-back"}, "1 0 3 1 2 0 0 0 0\n0 1 4 0 0 1 1 1 0\n", {-up, -side}, "0-1\t0 F"},
      {{"-quad", "-v1"}, "1 0 3 1 2 0 0 0 0\n0 1 4 0 0 1 1 1 0\n", {up, side}, "0-1\t0 F"},
      {{"-r"}, "0 0 1 2 0 0 0 0 0\n0 0 2 3 0 0 0 0 0\n0 1 0 4 0 1 1 1 0\n", {up, side}, "0-2\t0 F"},
      {{"-quad2"}, "1 0 1 3 2 0 0 0 0\n0 1 0 4 0 1 1 1 0\n", {up, side}, "0-1\t0 F"},
      {{"-quad", "-s", "-dup"},
       "1 0 1 3 2 0 1 3 2\n0 1 0 4 0 1 0 4 0\n1 0 3 1 2 5 8 6 7\n0 1 4 0 0 6 9 5 0\n",
       {edge, edge, up, up, side, -edge, -edge, -up, -up, -side},
       "0-3\t0 G"},
      {{"-quad", "-s", "-r"},
       "1 0 1 3 2 0 1 2 3\n0 1 0 4 0 1 0 4 0\n",
       {edge, edge, up, up, side},
       "0-1\t0 G"},
      {{"-quad", "-s", "-n", "-dup"},
       "1 0 1 3 2 0 0 0 0\n0 1 0 4 0 0 0 0 0\n1 0 3 1 2 1 1 1 1\n0 1 4 0 0 1 1 1 0\n",
       {{}, {}},
       "0-3\t1 G"},
  };
  const test::Sandbox box;
  for (const auto& [options, polygons, normals, material] : cases) {
    SCOPED_TRACE(::testing::PrintToString(options));
    ASSERT_EQ(convert(box, corner, options).status, 0);
    EXPECT_EQ(textAfter(box, "a.ply", "# Polygons"), polygons);
    EXPECT_TRUE(Ply(box.text("a.ply")).normals == normals) << box.text("a.ply");
    EXPECT_EQ(textAfter(box, "a.mat", "# Materials"), std::string(material) + " C 200 200 200\n");
  }
}

TEST(Program, WritesGroupsForEachMode) {
  // With -dup the groups SurFaces and Backfaces split the polygons by side. Under -cl, groups for
  // each colour follow the shape groups instead.
  const std::pair<Words, const char*> cases[] = {
      {{"-nogrp", "-v1"}, "@GRP940101\n# Number of Groups\n0\n"},
      {{"-quad3"}, "@GRP940102\n# Number of Groups\n1\n# Groups\nQuadrangles\t1  1\n0-1\n"},
      {{"-quad3", "-dup"},
       "@GRP940102\n# Number of Groups\n4\n# Groups\nQuadrangles\t1  1\n0-1\n"
       "Quadrangles(back)\t1  1\n2-3\nSurFaces  1  1\n0-1\nBackfaces  1  1\n2-3\n"},
      {{"-quad3", "-cl"},
       "@GRP940102\n# Number of Groups\n3\n# Groups\nQuadrangles\t1  1\n0-1\n"
       "# Color_ID Lines Polygons\nColor_3\t1 1\n0\n"
       "# Color_ID Lines Polygons\nColor_5\t1 1\n1\n"},
      {{"-dup"},
       "@GRP940102\n# Number of Groups\n4\n# Groups\nTriangles\t1  1\n0-2\n"
       "Triangles(back)\t1  1\n3-5\nSurFaces  1  1\n0-2\nBackfaces  1  1\n3-5\n"},
  };
  const test::Sandbox box;
  for (const auto& [options, text] : cases) {
    convert(box, corner, options);
    EXPECT_EQ(box.text("a.grp"), text);
  }

  // Each copy adds a quadrangle and then a triangle, so the triangles are 1, 3, ... 401 and form
  // no ranges. The grp file breaks such a list after 100 numbers: 1 to 199, 201 to 399, then 401.
  // The mat file keeps its list on one line.
  std::string alternating;
  for (int i = 0; i < 201; ++i) alternating += corner;
  convert(box, alternating, {"-quad", "-cl"});
  EXPECT_THAT(box.text("a.grp"), AllOf(HasSubstr("Triangles\t3  201\n1,3,"),
                                       HasSubstr(",199\n201,"), EndsWith(",399\n401\n")));
  EXPECT_THAT(box.text("a.mat"), HasSubstr(",199,201,"));
}

TEST(Program, PrintsStatistics) {
  const test::Sandbox box;
  const std::string ignored = groups("0|LINE|100|x|0|LINE|");
  const std::string rule = std::string(50, '=') + "\n  Input DXF file: a.dxf\n";
  const std::string firstPass = rule +
                                "WARNING: Unknown DXF code: 100(\"x\")\tline=8\n"
                                "\n  [DXF] SIZE    :  100 lines   \n"
                                "\tVERTEX  :   11\n"
                                "\tPOLYGON :    4 (estimate)\n"
                                "\t\t  3-poly     :    1\n"
                                "\t\t  4-poly     :    2\n"
                                "\t\t  polylines  :    1 (max size=4)\n"
                                "\tRANGE  x:   +0.000 ...   +1.000\n"
                                "\t       y:   +0.000 ...   +1.000\n"
                                "\t       z:   +0.000 ...   +1.000\n"
                                "\tSCALE   :    2.000\n"
                                "\tMOVE    : (dx,dy,dz)=(   1.000,    2.000,    3.000)\n"
                                "\tMATERIAL:    2\n";
  Words options{"-quad2", "-cl", "-sc", "2",  "-t",   "1",    "2",
                "3",      "-e",  "0.1", "-r", "-dup", "-info"};
  const std::string entities = ignored + corner + polyline(square);

  const auto info = convert(box, entities, options);
  EXPECT_EQ(info.status, 0);
  EXPECT_EQ(info.out, firstPass);
  EXPECT_THAT(info.err, EndsWith("mshconv Version 2.81 Thu Apr 25 12:00:00 1996\n"
                                 "WARNING:       LINE is ignored (line=     6)\n"
                                 "WARNING:       LINE is ignored (line=    10)\r"));
  // -info stops after the first pass, so nothing is written beside the input.
  EXPECT_EQ(box.files(), Words{"a.dxf"});

  options.back() = "-v";
  // The polyline repeats the square's points, so 11 drawn points give 5 vertices. Three polygons
  // doubled by -dup make 6. The range is scaled before it is moved: x = 1 becomes 1 * 2 + 1 = 3,
  // where the other order would give 4.
  EXPECT_EQ(convert(box, entities, options).out,
            firstPass +
                "3\nWarning: Undefined color=  3.  (255   0   0) is assigned(line=14).\n"
                "5\nWarning: Undefined color=  5.  (255 255   0) is assigned(line=42).\n"
                "\n  [MSH] VERTEX  :    5\n"
                "\tPOLYGON :    6 (25% reduced)\n"
                "\t\t  triangles  :    2\n"
                "\t\t  quadrangles:    4\n"
                "\tRANGE  x:   +1.000 ...   +3.000\n"
                "\t       y:   +2.000 ...   +4.000\n"
                "\t       z:   +3.000 ...   +5.000\n"
                "\tMATERIAL:    2\n"
                "\tNORMAL  :    4 (33% reduced) (quad2 < 0.0000)\n\n"
                "  Output files  : a.[msh, ply, mat, grp]\n");

  // A single point has a range of zero size, and -auto must still find a move that brings it to
  // the origin.
  const auto point = convert(box, face({{1, 1, 1}}), {"-info", "-auto"});
  EXPECT_EQ(point.status, 0);
  EXPECT_THAT(point.out, HasSubstr("(dx,dy,dz)=(  -1.000,   -1.000,   -1.000)"));
}

TEST(Program, TracesBothPasses) {
  const test::Sandbox box;
  const std::string entities = face({{1, 2, 3}}, groups("999|hi|8|top|6|x|62|4|")) + face(triangle);
  const std::string out = convert(box, entities, {"-trace", "-cl"}).out;
  EXPECT_THAT(out, ::testing::StartsWith("TRACE: \t/SECTION/\tline=2\n"
                                         "TRACE: \t/ENTITIES/\tline=4\n"
                                         "TRACE: \t/3DFACE/\tline=6\n"
                                         "TRACE: \t/*hi*/\tline=8\n"
                                         "TRACE: \t\tLayer = \"top\"\n"
                                         "TRACE: \t\tunknown \"x\" code=6\n"
                                         "TRACE: \t\tColor = 4\n"
                                         "TRACE: vertex[0] (1.000000 2.000000 3.000000)\n"));
  EXPECT_THAT(out, HasSubstr("TRACE: \t/   EOF/\tline=44\nTRACE: code=0 \"SECTION\"\n"));
  EXPECT_THAT(out, HasSubstr("TRACE: END OF FACE: n_corner = 3(ENDSEC)\n"));
}

TEST(Program, RefusesWrongCommandLines) {
  const char* usage = "(default: -Y+Z)\n\t-v             ... Set verbose mode ON";
  const std::tuple<Words, int, const char*> cases[] = {
      {{}, 1, usage},
      {{"-v"}, 1, usage},
      {{"-sc"}, 1, usage},
      {{"-t", "1", "a.dxf"}, 1, usage},
      {{"-col", "1", "a.dxf"}, 1, usage},
      {{"-X", "a.dxf"}, 1, "Illegal option : \"-X\"\nVersion 2.81 Thu Apr 25 12:00:00 1996\nUsage"},
      {{"-SC", "abc", "a.dxf"}, 1004, "\nOption \"-SC\" has a wrong argument: \"abc\"\n"},
      {{"-e", "nan", "a.dxf"}, 1004, "\nOption \"-e\" has a wrong argument: \"nan\"\n"},
      {{"-max", "0", "a.dxf"}, 1005, "\nOption \"-max\" has a wrong argument: \"0\"\n"},
      {{"-cf", "no.cl", "a.dxf"}, 1001, "\nCannot open: \"no.cl\"\n"},
      {{"-o", "no/a", "a.dxf"}, 3000, "\nCannot open: \"no/a.msh\"\n"},
  };
  const test::Sandbox box;
  box.write("a.dxf", drawing(corner));
  for (auto [command, code, message] : cases) {
    command.insert(command.begin(), "mshconv");
    const auto outcome = box.run(command);
    // A process hands back just the low 8 bits of its exit status, so 1004 arrives as 236 and 3000
    // as 184.
    EXPECT_EQ(outcome.status, code % 256) << message;
    EXPECT_THAT(outcome.err, HasSubstr(message));
  }
  EXPECT_EQ(box.files(), Words{"a.dxf"});
}

TEST(Program, GoesOnAfterASkippedFile) {
  // Once a file name has been read, "-v" counts as a file too. "big" holds 3 triangles without
  // -quad, one over the limit of 2, while the square in out/a.dxf just fits.
  const std::pair<const char*, const char*> cases[] = {
      {"-v", "Cannot open: \"-v\"\n"},
      {"empty", "\n\tSorry... No polygon is found...\n\n"},
      {"big", "\n\tOops!!  Too many polygons: 3.\n\tTry \"-max 3\" option.  Good luck!\n\n"},
  };
  for (const auto& [skipped, message] : cases) {
    const test::Sandbox box;
    box.write("out/a.dxf", drawing(face(square)));
    box.write("empty.dxf", drawing(""));
    box.write("big.dxf", drawing(corner));
    const auto outcome = box.run(
        {"mshconv", "-quiet", "-max", "2", "-o", "out\\first.msh", "out/a", skipped, "out/A.DXF"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, EndsWith(message));
    // Three inputs and two sets of four files make 11. The name given with -o serves the first
    // input alone; the last one is written under its own name, A, in the working folder.
    EXPECT_THAT(box.files(),
                AllOf(IsSupersetOf({"out/first.grp", "A.grp"}), ::testing::SizeIs(11)));
    EXPECT_THAT(box.text("out/first.msh"), HasSubstr("\nPLY=first.ply\n"));
  }
}

TEST(Program, ReportsAFullDiskAndSparesItsInputs) {
  const test::Sandbox box;
  box.write("a.dxf", drawing(corner));
  const auto full = box.run({"mshconv", "-quiet", "a.dxf"}, {.diskSpace = 200});
  EXPECT_EQ(full.status, 3000 % 256);
  EXPECT_THAT(full.err, EndsWith("\na.ply: File too large\n"));

  box.write("b.grp", drawing(corner));
  // The second input has the name that the first input's grp file would get, though it is spelled
  // "./b.grp". The clash must be found before any writing starts, which the missing b.msh shows.
  const auto later = box.run({"mshconv", "-o", "b", "a.dxf", "./b.grp"});
  EXPECT_EQ(later.status, 3000 % 256);
  EXPECT_THAT(later.err, EndsWith("\nb.grp: Output would replace an input\n"));
  EXPECT_EQ(box.read("b.grp"), drawing(corner));
  EXPECT_FALSE(box.exists("b.msh"));
}

}  // namespace
}  // namespace mshconv::testing

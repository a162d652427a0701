// What the mshconv program makes of drawings and colour tables, sound and broken.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <regex>
#include <sstream>

#include "platform/dos/format.h"
#include "tests/mshconv/drawing.h"

namespace mshconv::testing {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using Words = std::vector<std::string>;

// An L of area 3: a 2 by 1 block with a unit square on its left half. The first corner, (1, 0),
// lies in the middle of the straight bottom edge, so a triangulation that starts there meets three
// corners in a row. Seven corners make 7 - 2 = 5 triangles.
const Points ell{{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}};

// Places count from zero and may repeat, which lets a case double a corner or close a ring. Each
// must be below points.size(), since operator[] does not check.
Points pick(const Points& points, const std::vector<std::size_t>& places) {
  Points picked;
  for (const std::size_t place : places) picked.push_back(points[place]);
  return picked;
}

TEST(Reader, MakesPolygonsOfEveryKindOfFace) {
  // The outer 3 by 3 square runs counter-clockwise and the inner unit square clockwise. "hole"
  // joins them into one ring by going from corner 0 to 4 and back: without the closing 0 that is
  // ten corners, so 8 triangles, and the area is 9 - 1 = 8. "spike" runs from (3, 3) in to (1, 1)
  // and back, which adds no area.
  const Points frame{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0},
                     {1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}};
  // Mesh corners count from one, and a minus sign does not change which point is meant: {-1, 2, 3}
  // is half the square. A fourth corner that is 0 or repeats the first leaves a triangle. In
  // "merged", 0.5 joins the corner at 0, while 0.8 stays, though it is only 0.3 from 0.5: what
  // counts is the distance to the corner that was kept. The triangle left has the area 0.8 * 1 / 2
  // = 0.4.
  const struct {
    const char* what;
    std::string entities;
    Words options;
    // Depends on the options as well as the shape: the unit square is one polygon with "-quad" and
    // two without it.
    std::size_t polygons;
    double area;
  } cases[] = {
      {"last corner repeated", face(pick(square, {0, 1, 2, 2})), {"-quad"}, 1, 0.5},
      {"first corner repeated", face(pick(square, {0, 1, 2, 0})), {"-quad"}, 1, 0.5},
      {"two corners", face(pick(square, {0, 1, 0, 1})) + face(square), {}, 2, 1},
      {"quadrangle kept", face(square), {"-quad"}, 1, 1},
      {"face of seven corners", face(ell), {"-quad"}, 5, 3},
      {"closed polyline", polyline(pick(square, {0, 1, 2, 3, 0})), {"-quad"}, 2, 1},
      {"long polyline", polyline(pick(ell, {0, 1, 1, 2, 3, 4, 5, 6, 0})), {}, 5, 3},
      {"overshoot", polyline(pick(ell, {0, 1, 2, 3, 4, 5, 6, 0, 1, 2})), {}, 5, 3},
      {"spike", polyline(pick(frame, {0, 1, 2, 4, 2, 3})), {}, 2, 9},
      {"hole", polyline(pick(frame, {0, 1, 2, 3, 0, 4, 5, 6, 7, 4, 0})), {}, 8, 8},
      {"mesh", polyline(square, {{-1, 2, 3}, {1, 2, 3, 4}}), {}, 3, 1.5},
      {"mesh quadrangle", polyline(square, {{1, 2, 3, -4}}), {"-quad"}, 1, 1},
      {"mesh triangles", polyline(square, {{1, 2, 3, 0}, {1, 3, 4, 1}}), {"-quad"}, 2, 1},
      {"mesh point twice", polyline(pick(ell, {6, 6, 1, 5}), {{2, 3, 4}}), {}, 1, 2},
      {"polylines off", polyline(ell, {{9, 9, 9}}) + face(triangle), {"-nopl"}, 1, 0.5},
      {"block", groups("0|BLOCKS|") + polyline(ell) + face(square) + groups("0|ENDSEC|"), {}, 2, 1},
      {"merged", face({{0, 0, 0}, {0.5, 0, 0}, {0.8, 0, 0}, {0, 1, 0}}), {"-e", "0.5"}, 1, 0.4},
      {"paired", polyline(square), {"-quad2"}, 1, 1},
      {"long comment", "999\n" + std::string(200000, 'x') + '\n' + face(square), {}, 2, 1},
  };
  const test::Sandbox box;
  for (const auto& [what, entities, options, polygons, area] : cases) {
    SCOPED_TRACE(what);
    const test::Outcome outcome = convert(box, entities, options);
    // ASSERT ends the test here, so a failed run cannot be judged by the a.ply of the case before
    // it.
    ASSERT_EQ(outcome.status, 0) << outcome;
    // Not is found through the namespace of its argument, so it needs no using declaration.
    EXPECT_THAT(outcome.err, Not(HasSubstr("Fail")));
    const Ply ply(box.text("a.ply"));
    EXPECT_EQ(ply.polygons.size(), polygons);
    EXPECT_NEAR(ply.area(), area, 1e-6);
  }
}

TEST(Reader, TellsOfAFaceWithoutAreaAndKeepsTheOthers) {
  const test::Sandbox box;
  // The second face has four corners on one line. It costs the run its zero status, yet the square
  // is still written: two triangles, with "-s" giving one normal for each of its four corners.
  const auto outcome =
      convert(box, face(square) + face({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), {"-s"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, EndsWith("Fail to triangulate!\n"));
  const Ply ply(box.text("a.ply"));
  EXPECT_EQ(ply.polygons.size(), 2U);
  EXPECT_EQ(ply.normals.size(), 4U);
}

TEST(Reader, TakesEveryKindOfLineEnd) {
  // Ends in a line feed, which the first case cuts off to leave the last line open.
  const std::string plain = drawing(face(square));
  const auto ending = [&](const char* end) {
    return std::regex_replace(plain, std::regex("\n"), end);
  };
  // The last case puts 100 bytes above 127 in front of the drawing. "-ascii" lets these pass,
  // while the 101 in EndsOnABrokenDrawing end the run with 2009.
  const std::pair<std::string, const char*> cases[] = {
      {plain.substr(0, plain.size() - 1), "-jp"},
      {ending("\r\n"), "-jp"},
      {ending("\r"), "-jp"},
      {ending("\r\r"), "-jp"},
      {ending("\n\r\n"), "-skip"},
      {std::string(100, '\xE9') + plain, "-ascii"},
  };
  const test::Sandbox box;
  for (const auto& [text, option] : cases) {
    box.write("a.dxf", text);
    ASSERT_EQ(box.run({"mshconv", option, "a.dxf"}).status, 0) << text;
    EXPECT_EQ(Ply(box.text("a.ply")).area(), 1);
  }
}

/// The drawing with each code line written anew from the number that atoi reads in it.
std::string withCodes(const std::string& text, const char* pattern) {
  std::istringstream lines(text);
  std::string written;
  // Lines are taken in pairs, code first, so only codes are rewritten and a value that looks like
  // a number stays as it is. An odd line at the end would be dropped.
  for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);) {
    written += dos::format(pattern, std::atoi(code.c_str())) + '\n' + value + '\n';
  }
  return written;
}

TEST(Reader, TakesCodesAsAtoiReadsThem) {
  // Enough faces to fill the file's buffer several times, so that groups straddle its ends.
  std::string entities;
  // Heights and colours change with k, so a group lost or misread at a buffer's end shows up in
  // the vertices or polygons compared below.
  for (int k = 0; k < 3000; ++k) {
    entities +=
        face({{0, 0, 0.5 * k}, {1, 0, 0.5 * k}, {1, 1, 0}, {0, 1, 0.25 * k}}, colour(k % 7));
  }
  const std::string plain = drawing(entities);
  const test::Sandbox box;
  box.write("a.dxf", plain);
  ASSERT_EQ(box.run({"mshconv", "-quiet", "a.dxf"}).status, 0);
  // The same drawing with its codes untouched is the measure for all the patterns.
  const Ply expected(box.text("a.ply"));

  // Code 31 becomes " 31", "   31", "031", "+31" and so on. The zeros in front must not make a
  // code octal: "010" is still 10, not 8. With "%d\r" only the code lines end in a return and a
  // line feed.
  for (const char* pattern : {"%3d", "%5d", "%03d", "+%d", "\t%d", "%d ", "%d\r", "%dx"}) {
    SCOPED_TRACE(pattern);
    const std::string text = withCodes(plain, pattern);
    box.write("a.dxf", text);
    ASSERT_EQ(box.run({"mshconv", "-quiet", "a.dxf"}).status, 0);
    const Ply ply(box.text("a.ply"));
    EXPECT_EQ(ply.vertices, expected.vertices);
    EXPECT_EQ(ply.polygons, expected.polygons);

    // Cut inside the last face, after the y of its second corner: the line feeds read so far and
    // that value show in the message.
    const std::string cut = text.substr(0, text.rfind('\n', text.rfind("31")) + 1);
    box.write("a.dxf", cut);
    const auto outcome = box.run({"mshconv", "-quiet", "a.dxf"});
    // An exit status keeps only the low eight bits, so 2006 arrives as 214.
    EXPECT_EQ(outcome.status, 2006 % 256);
    EXPECT_THAT(outcome.err, EndsWith(dos::format(R"(Unexpected EOF: 3DFACE "0" line=%d)",
                                                  std::count(cut.begin(), cut.end(), '\n')) +
                                      '\n'));
  }
}

TEST(Reader, EndsOnABrokenDrawing) {
  // Each bar stands for a line end: "0|SECTION|8|x|" is four lines, and the report says line=4. A
  // 999 group adds to the line count but does not replace the value shown, so the 3DFACE with the
  // long comment still reports "2", its last coordinate. A mesh corner of 0 is an error in second
  // place, though it is allowed in fourth, and a corner past the last point is quoted with its
  // sign.
  const struct {
    std::string text;
    int code;
    const char* message;
  } cases[] = {
      {"0|SECTION|8|x|", 2001, R"(Syntax Error: SECTION line=4 "x")"},
      {"0|SECTION|2|HEADER|0|ENDSEC|", 2002, R"(Unexpected EOF: SECTION "ENDSEC" line=6)"},
      {"0|SECTION|2|TABLES|0|TABLE|", 2003, R"(Unexpected EOF: TABLES "TABLE" line=6)"},
      {"0|SECTION|2|ENTITIES|999|", 2004, R"(Unexpected EOF: ENTITIES "ENTITIES" line=5)"},
      {"0|SECTION|2|BLOCKS|", 2005, R"(Unexpected EOF: BLOCKS "BLOCKS" line=4)"},
      {"0|SECTION|2|BLOCKS|0|3DFACE|10|1|", 2006, R"(Unexpected EOF: 3DFACE "1" line=8)"},
      {"0|SECTION|2|BLOCKS|0|3DFACE|10|2|999|" + std::string(200000, 'x') + "|20|", 2006,
       R"(Unexpected EOF: 3DFACE "2" line=11)"},
      {drawing("0|POLYLINE|0|VERTEX|"), 2007, R"(Unexpected EOF: POLYLINE "EOF" line=12)"},
      {drawing("0|3DFACE|10|nan|"), 2001, R"(Syntax Error: 3DFACE line=8 "nan")"},
      {drawing("0|POLYLINE|0|VERTEX|30|1e999|"), 2001, R"(Syntax Error: VERTEX line=10 "1e999")"},
      {drawing(face({{0, 0, 1e308}, {1, 0, 0}, {0, 1, 0}})), 2001,
       R"(Syntax Error: 3DFACE line=12 "1e+308")"},
      {drawing(polyline(triangle, {{1, 0, 3}})), 2001, R"(Syntax Error: VERTEX line=38 "0")"},
      {drawing(polyline(triangle, {{1, 2, 3, -4}})), 2001, R"(Syntax Error: VERTEX line=42 "-4")"},
      {std::string(101, '\xE9'), 2009, "Bad file format: a.dxf(maybe binary file)"},
  };
  const test::Sandbox box;
  for (const auto& [text, code, message] : cases) {
    box.write("a.dxf", groups(text));
    // "-sc 10" takes the corner at 1e308 to 1e309, past the largest double of about 1.8e308,
    // although the text itself reads as a finite number. Messages quote the value as the file has
    // it, not as scaled.
    const auto outcome = box.run({"mshconv", "-ascii", "-sc", "10", "a.dxf"});
    EXPECT_EQ(outcome.status, code % 256) << message;
    EXPECT_THAT(outcome.err, EndsWith(dos::format("\n%s\n", message)));
  }
  // A run that breaks off must leave no output behind, not even a partly written one.
  EXPECT_EQ(box.files(), Words{"a.dxf"});
}

// -0.0 and 0.0 compare equal but differ in their bits and in print, so a lookup by either of those
// would keep six vertices. The six corners are four places: the two ends of the shared edge and
// one tip on each side.
TEST(Reader, MergesCornersThatDifferOnlyInTheSignOfAZero) {
  // Two triangles on one edge, whose ends the second face draws with zeros of the other sign.
  const std::string entities = face({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) +
                               face({{-0.0, -0.0, 0}, {-0.0, 1, -0.0}, {-1, 0, 0}});
  const test::Sandbox box;
  for (const Words& options : {Words{}, Words{"-sc", "2"}, Words{"-e", "0.5"}}) {
    ASSERT_EQ(convert(box, entities, options).status, 0);
    EXPECT_EQ(Ply(box.text("a.ply")).vertices.size(), 4) << options.size();
  }
}

TEST(Reader, MapsAxesThenScalesAndMoves) {
  // With Y first, the drawing's z goes to y and its y to z, each with the sign given for that
  // axis. With Z first both stay in place, and a plus negates: "+Z+Y" makes (1, 2, 3) into (1, -2,
  // -3). A later axis option replaces an earlier one, a letter left out counts as plus, and "+X"
  // changes nothing. Scaling comes before moving: (1, -3, 2) * 2 + (10, 20, 30) = (12, 14, 34).
  const std::pair<Words, Vector3> cases[] = {
      {{}, {1, -3, 2}},
      {{"+Y+Z"}, {1, 3, 2}},
      {{"+y-z"}, {1, 3, -2}},
      {{"-Y-Z"}, {1, -3, -2}},
      {{"+Z+Y"}, {1, -2, -3}},
      {{"+Z-Y"}, {1, -2, 3}},
      {{"-Z+Y"}, {1, 2, -3}},
      {{"-Z-Y"}, {1, 2, 3}},
      {{"+Z+Y", "-Y", "+X"}, {1, -3, 2}},
      {{"+Y+Z", "-Zed"}, {1, 2, -3}},
      {{"-sc", "2", "-t", "10", "20", "30"}, {12, 14, 34}},
      {{"-auto", "-sc", "2", "-t", "1", "2", "3"}, {-250, 125, -500}},
  };
  const test::Sandbox box;
  // For "-auto" the mapped corners span 10, 5 and 20 around the centre (6, -5.5, 12). The longest
  // side becomes 1000, a factor of 50, so the first corner, (-5, 2.5, -10) from the centre, lands
  // on (-250, 125, -500). "-sc" and "-t" have no effect there.
  box.write("a.dxf", drawing(face({{1, 2, 3}, {11, 2, 3}, {1, 22, 8}})));
  // The pair is copied, not bound by reference, because the command is completed in place.
  for (auto [command, first] : cases) {
    command.insert(command.begin(), "mshconv");
    command.emplace_back("a.dxf");
    ASSERT_EQ(box.run(command).status, 0);
    EXPECT_TRUE(Ply(box.text("a.ply")).vertices[0] == first) << command[1];
  }
}

/// The area of a drawing's faces, as an independent reader finds them.
double areaByAssimp(const test::Sandbox& box, const std::string& name) {
  box.shell("assimp export " + name + " witness.stl -tri");
  // Slot n % 3 holds the newest corner, so at each "endloop" the three slots are one triangle.
  // Half the length of the cross product of two edges is its area: (0, 0, 0), (1, 0, 0), (0, 1, 0)
  // give 1 / 2. LC_ALL=C keeps the decimal point a point.
  return std::stod(box.shell(R"(LC_ALL=C awk '
    $1 == "vertex" { k = n++ % 3; x[k] = $2; y[k] = $3; z[k] = $4 }
    $1 == "endloop" {
      a = x[1] - x[0]; b = y[1] - y[0]; c = z[1] - z[0]
      d = x[2] - x[0]; e = y[2] - y[0]; f = z[2] - z[0]
      sum += sqrt((b * f - c * e) ^ 2 + (c * d - a * f) ^ 2 + (a * e - b * d) ^ 2) / 2
    }
    END { printf "%f", sum }' witness.stl)"));
}

TEST(Reader, KeepsTheSurfaceOfRealDrawings) {
  const std::string folder = "/usr/share/assimp/models/DXF/";
  const test::Sandbox box;
  for (const char* name : {"PinkEggFromLW.dxf", "lineTest.dxf"}) {
    ASSERT_EQ(box.run({"mshconv", "-o", "a", folder + name}).status, 0);
    // Dividing makes the tolerance relative, one part in ten thousand. A witness that finds no
    // triangles gives 0, and the infinity or NaN that follows fails the check.
    EXPECT_NEAR(Ply(box.text("a.ply")).area() / areaByAssimp(box, folder + name), 1, 1e-4) << name;
  }

  // The witness gets these meshes wrong, so the area is the sum over the file's face records.
  ASSERT_EQ(box.run({"mshconv", "-o", "a", folder + "issue_2229.dxf"}).status, 0);
  EXPECT_NEAR(Ply(box.text("a.ply")).area(), 1641300.12, 0.1);

  // This one is a polyline inside a block.
  const auto outcome = box.run({"mshconv", "-v", folder + "wuson.dxf"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, AllOf(HasSubstr("POLYLINE is ignored"), HasSubstr("No polygon")));
}

TEST(Colours, AreHandedOutInTheOrderMetAcrossFiles) {
  const test::Sandbox box;
  box.write("b.dxf", drawing(colouredFaces({5})));
  const std::string unused = face({{0, 0, 0}}, colour(9));
  const auto outcome =
      convert(box, colouredFaces({5, 1, 5, 0, -3}) + unused + face(triangle), {"-cl", "b.dxf"});
  // The 5 of b.dxf comes first, then the numbers new to a.dxf. A repeated 5, the -3 and the face
  // without a colour print nothing, while 9 is listed although its one-point face makes no polygon
  // and gets no material. Number 5 is red in b.dxf but takes the next colour in a.dxf: the handing
  // out goes on across files, the numbers start afresh.
  EXPECT_EQ(outcome.out, "5\n5\n1\n0\n9\n");
  EXPECT_EQ(textAfter(box, "b.mat", "# Materials"), "0-0\t0 F C 255   0   0\n");
  EXPECT_EQ(textAfter(box, "a.mat", "# Number of Items"),
            "4\n# Materials\n"
            "0,2\t0 F C 255 255   0\n"
            "1\t0 F C   0 255   0\n"
            "3\t0 F C 200 200 200\n"
            "4-5\t0 F C 200 200 200\n");
}

TEST(Colours, RunOutIntoGrey) {
  // One more number than there are colours: polygon 232 has the 233rd and last colour, and polygon
  // 233 falls back to grey.
  std::vector<int> numbers(234);
  std::iota(numbers.begin(), numbers.end(), 1);
  const test::Sandbox box;
  convert(box, colouredFaces(numbers), {"-col", "1", "2", "3", "-cl"});
  EXPECT_THAT(box.text("a.mat"),
              AllOf(HasSubstr("\n8\t0 F C 236   0  81\n"),
                    EndsWith("232\t0 F C   5   5   5\n233\t0 F C 200 200 200\n")));
}

TEST(Colours, ComeFromATableFile) {
  // Of two entries for one number the first counts, an entry may run over a line end, and 300 is
  // kept as 300 - 256 = 44. An empty table leaves 7 with the first colour of the palette.
  const std::pair<const char*, const char*> sound[] = {
      {"  7   1   2   3\r\n  7   4   5   6\r\n", "  1   2   3"},
      {"1 0 0 0\n7\t300 0 9", " 44   0   9"},
      {"7 1 2 3\n ", "  1   2   3"},
      {"1 0 0 0 7 1\n2 3\n", "  1   2   3"},
      {"", "255   0   0"},
  };
  const test::Sandbox box;
  for (const auto& [table, rgb] : sound) {
    box.write("t.cl", table);
    EXPECT_EQ(convert(box, colouredFaces({7}), {"-cf", "t.cl"}).out, "");
    EXPECT_EQ(textAfter(box, "a.mat", "# Materials"), dos::format("0-0\t0 F C %s\n", rgb));
  }

  // An empty last line is an error, while the line holding one blank above is not. Neither a minus
  // sign nor a remark may stand in a table.
  const std::tuple<const char*, int, const char*> broken[] = {
      {"7 255 0 0\n\n", 1003, "\nBad data in t.cl line = 3\n"},
      {"7 255 0", 1003, "\nBad data in t.cl line = 1\n"},
      {"1 1 1 1\n-7 0 0 0\n", 1000, "\nBad Data \"-\" in t.cl line=2\n"},
      {"7 255 0 0 # red\n", 1000, "\nBad Data \"#\" in t.cl line=1\n"},
  };
  for (const auto& [table, code, message] : broken) {
    box.write("t.cl", table);
    const auto outcome = convert(box, colouredFaces({7}), {"-cf", "t.cl", "-col", "1", "2", "3"});
    EXPECT_EQ(outcome.status, code % 256);
    EXPECT_THAT(outcome.err, EndsWith(message));
  }
}

/// A mesh of many triangles between the same three points.
std::string manyTriangles(std::size_t count) {
  // The points stay three however large the count, so polygons reach their limit long before
  // vertices do.
  return polyline(triangle, std::vector<std::vector<int>>(count, {1, 2, 3}));
}

TEST(Limits, LeaveRoomForTheLargestModel) {
  std::string entities;
  // 65535 / 3 = 21845 faces, one unit apart so that no corners merge, give exactly 65535 vertices.
  for (double x = 0; x < 65535 / 3; ++x) entities += face({{x, 0, 0}, {x, 1, 0}, {x, 0, 1}});
  const test::Sandbox box;
  // In sixteen bits -1 has the pattern of 65535, and the -25536 used below that of 40000, enough
  // for 32768 triangles.
  ASSERT_EQ(convert(box, entities, {"-max", "-1", "-s"}).status, 0);
  EXPECT_THAT(box.text("a.ply"), EndsWith("\n0 65532 65533 65534 0 65532 65533 65534 0\n"));

  ASSERT_EQ(convert(box, manyTriangles(65535), {"-max", "65535"}).status, 0);
  EXPECT_THAT(box.text("a.ply"), EndsWith("\n0 0 1 2 0 65534 65534 65534 0\n"));

  // Each case goes just past a limit: one vertex more, one polygon more, or a doubling by "-dup"
  // that makes 2 * 65535 = 131070 normals or 2 * 32768 = 65536 polygons.
  const std::tuple<std::string, Words, const char*> beyond[] = {
      {entities + face({{-1, 0, 0}}), {"-max", "65535"}, "new vertex: 65535"},
      {entities, {"-max", "65535", "-s", "-dup"}, "new normal: 131070"},
      {manyTriangles(65536), {"-max", "65536"}, "new polygon: 65535"},
      {manyTriangles(32768), {"-max", "-25536", "-dup", "-n"}, "new polygon: 65536"},
  };
  for (const auto& [tooMany, options, report] : beyond) {
    const auto outcome = convert(box, tooMany, options);
    EXPECT_EQ(outcome.status, 2008 % 256);
    EXPECT_THAT(outcome.err, EndsWith(dos::format("\n\tSorry...Too many %s\n\n", report)));
  }
}

}  // namespace
}  // namespace mshconv::testing

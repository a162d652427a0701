// Unusual and hand-edited model sets against the real model tools: what a tool writes with status
// 0 must be what mshbind links, and everything else a message and a failing status.

#include <gmock/gmock.h>

#include <functional>

#include "tests/support/model_set.h"

namespace {

using testing::HasSubstr;

using Setup = std::function<void(const test::Sandbox&)>;

// One row of the table: a sandbox to prepare, a command to run in it and what must hold
// afterwards. The last two members have defaults, so a row may end at the message, and one that
// needs a check but no absent file writes {} in between.
struct Fault {
  const char* name;
  Setup setup;
  test::Command command;
  int status;
  std::string message;                ///< Part of the error stream.
  std::vector<std::string> absent{};  ///< Files that must not be there afterwards.
  Setup check = {};                   ///< More to hold against the sandbox afterwards.
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fault.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* stream) { *stream << fault.name; }

// DXF text is a run of line pairs, a group code and then its value. The head takes four lines,
// which the line numbers expected in the table count on.
constexpr std::string_view dxfHead = "  0\nSECTION\n  2\nENTITIES\n";
constexpr std::string_view dxfTail = "  0\nENDSEC\n  0\nEOF\n";

std::string vertex(double x, double y, std::string_view more = {}) {
  // `more` goes between the entity's name and its point, and so must be whole pairs with their
  // line ends. %g keeps huge values short, as 2e+200. The row with a merge distance of 1e160 needs
  // them, because 1e160 squared is 1e320, more than a double holds.
  return dos::format("  0\nVERTEX\n%s 10\n%g\n 20\n%g\n 30\n0\n", more, x, y);
}

/// A closed outline of these corners.
std::string outline(const std::vector<std::pair<double, double>>& corners) {
  // The first corner is not repeated at the end. In the rows that expect "8 1 1", five corners
  // that cross themselves stand beside a triangle: their points count, 5 + 3 = 8, but the triangle
  // is the one polygon.
  std::string text = "  0\nPOLYLINE\n 66\n1\n 70\n8\n";
  for (const auto& [x, y] : corners) text += vertex(x, y);
  return text + "  0\nSEQEND\n";
}

/// A 3DFACE of these corners, as many as its codes number.
std::string face(const std::vector<std::pair<double, double>>& corners) {
  std::string text = "  0\n3DFACE\n  8\n0\n";
  // Corner k, from 0, uses the codes 10 + k, 20 + k and 30 + k for x, y and z: the second gets 11,
  // 21 and 31, and a fifth 14, 24 and 34, one corner beyond the four of an ordinary 3DFACE.
  int code = 10;
  for (const auto& [x, y] : corners) {
    text += dos::format("%3d\n%g\n%3d\n%g\n%3d\n0\n", code, x, code + 10, y, code + 20);
    ++code;
  }
  return text;
}

Setup drawing(std::string entities) {
  // Captured by value: the returned function is kept in the static table and runs long after the
  // argument is gone. The same holds for the other helpers that return a Setup.
  return [entities](const test::Sandbox& box) {
    box.write("a.dxf", std::string(dxfHead) + entities + std::string(dxfTail));
  };
}

/// A drawing of these lines, each ended by a CR alone.
Setup drawingWithReturns(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r";
  return [text](const test::Sandbox& box) { box.write("a.dxf", text); };
}

/// A mesh of three points and one face, whose second corner is `number`.
Setup meshFace(std::string_view number) {
  const std::string face = dos::format(" 70\n128\n 71\n1\n 72\n%s\n 73\n3\n", number);
  return drawing("  0\nPOLYLINE\n 66\n1\n 70\n64\n" + vertex(0, 0, " 70\n192\n") +
                 vertex(1, 0, " 70\n192\n") + vertex(1, 1, " 70\n192\n") + vertex(0, 0, face) +
                 "  0\nSEQEND\n");
}

Setup modelSet(const std::string& base = "m") {
  // An unedited set, for the rows whose fault lies in the output name on the command line.
  return [base](const test::Sandbox& box) { test::writeModelSet(box, base); };
}

/// A model set and its GMF file, with the MSH file's text replaced.
Setup linkedSet(std::string msh) {
  return [msh](const test::Sandbox& box) {
    test::writeModelSet(box, "m");
    // Linked while the MSH file is still as writeModelSet left it, so that m.gmf is good and only
    // bundlegen meets the replaced text.
    box.shell("mshbind -o m.gmf m.msh");
    box.write("m.msh", msh);
  };
}

/// A model set with one edit: the first `from` in `file` becomes `to`.
Setup edited(std::string file, std::string from, std::string to, std::string before = {}) {
  return [=](const test::Sandbox& box) {
    // Three equal sets, so that a row can name x/m or y/m and have a second set of the same base
    // name at hand. The row that removes x/m.ply still has m.ply in the current directory, and
    // must fail rather than fall back on it.
    box.shell("mkdir -p x y");
    test::writeModelSet(box, "m");
    test::writeModelSet(box, "x/m");
    test::writeModelSet(box, "y/m");
    // `before` runs ahead of the edit, so it can make a reference from the set as it was, such as
    // current.dxf, which same() later compares with the output. Rows that need nothing but this
    // command replace "@MSH" with itself.
    if (!before.empty()) box.shell(before);
    test::edit(box, file, from, to);
  };
}

/// A set of one triangle whose PLY file is `ply`.
Setup smallSet(std::string ply) {
  return [ply](const test::Sandbox& box) {
    box.write("m.msh", "@MSH940801\nPLY=m.ply\nMAT=m.mat\nNTEX=0\n");
    box.write("m.ply", ply);
    box.write("m.mat", "@MAT940801\n1\n0 0 F C 1 2 3\n");
  };
}

/// The PLY file of smallSet with a fault on line 7, with CR line ends, and with a lone CR and no
/// end to its last line.
const std::string returnsOnly =
    "@PLY940801\r3 1 1\r# Vertices\r0 0 0\r10 0 0\r\r0 20 x\r0 0 1\r0 0 1 2 0 0 0 0 0\r";
const std::string loneReturn = "@PLY940801\n3 1 1\n# Vertices\r0 0 0\n10 0 0\n\n0 20 x";

/// A model set whose MSH file names the texture 257 times.
Setup manyTextures(std::string from, std::string to) {
  return [=](const test::Sandbox& box) {
    test::writeModelSet(box, "m");
    std::string msh = "@MSH940801\nPLY=m.ply\nMAT=m.mat\nGRP=m.grp\nNTEX=257\n";
    // 257 names give the indices 0 to 256, and 256 is the first that does not fit in a byte. The
    // set does have that texture, so the refusal is about the size of the index and not about a
    // missing entry. One PXM file serves them all.
    for (int k = 0; k < 257; ++k) msh += dos::format("TEX[%d]=m.pxm\n", k);
    box.write("m.msh", msh);
    test::edit(box, "m.mat", from, to);
  };
}

/// The file holds the text.
Setup holds(std::string file, std::string text) {
  return [=](const test::Sandbox& box) { EXPECT_THAT(box.text(file), HasSubstr(text)); };
}

/// The two files have the same bytes.
Setup same(std::string file, std::string other) {
  return [=](const test::Sandbox& box) { EXPECT_EQ(box.read(file), box.read(other)); };
}

/// mshbind links the set.
Setup links(std::string msh) {
  return [msh](const test::Sandbox& box) { box.shell("mshbind -o linked.gmf " + msh); };
}

Setup expectPack(std::size_t textures) {
  return [textures](const test::Sandbox& box) {
    const std::string pack = box.read("m.pck");
    // pack[4] is read below, so a shorter file has to stop the check here.
    ASSERT_GE(pack.size(), 8U);
    EXPECT_EQ(pack[4], static_cast<char>(textures));
    // The pack is 8 bytes, the GMF file and one PXM file per texture: with one texture, 8 + the
    // size of m.gmf + the size of m.pxm.
    EXPECT_EQ(pack.size(), 8 + box.read("m.gmf").size() + textures * box.read("m.pxm").size());
  };
}

// A process's exit status keeps 8 bits, so the tool's code 6017 arrives as 6017 - 23 * 256 = 129.
// Other rows write the same reduction in place, as 2001 % 256 = 209 for a DXF syntax error.
constexpr int mshtransRefused = 6017 % 256;
constexpr int mshbindBadData = 77;

// Some values sit exactly on a limit. -1 as a normal is 65535 in 16 bits, and the ID 4294967296 is
// 2 to the 32nd, one more than 32 bits hold. The two mshtrans rows on old versions show that the
// MAT file's version decides the order of corners, not the PLY file's: with an old PLY alone 0 1 2
// 3 stays, with an old MAT alone it comes out as 0 2 1 3.
const Fault faults[] = {
    {"mshbind_info_bad_index",
     edited("m.ply", "1 0 1 2 3 0 0 0 0", "1 0 1 2 3 -1 0 0 0"),
     {"mshbind", "-info", "m"},
     mshbindBadData,
     "\tNorm-0: Bad normal: 65535\n"},
    {"mshbind_id_beyond_32_bits",
     edited("m.msh", "@MSH", "@MSH", "printf '@PRJ940401\\ntitle\\n4294967296 m\\n' > p.prj"),
     {"mshbind", "p.prj", "m"},
     mshbindBadData,
     "the ID 4294967296 does not fit in 32 bits"},
    {"mshtrans_old_ply_current_mat",
     edited("m.ply", "@PLY940801", "@PLY940101"),
     {"mshtrans", "-o", "t", "m.msh"},
     0,
     "",
     {},
     holds("t.ply", "\n1 0 1 2 3 0 0 0 0\n")},
    {"mshtrans_current_ply_old_mat",
     edited("m.mat", "@MAT940801", "@MAT940101"),
     {"mshtrans", "-o", "t", "m.msh"},
     0,
     "",
     {},
     holds("t.ply", "\n1 0 2 1 3 0 0 0 0\n")},
    {"mshtrans_bad_normal",
     edited("m.ply", "0 0 1 2 0 0 1 0 0", "0 0 1 2 0 0 7 0 0"),
     {"mshtrans", "-o", "t", "m.msh"},
     mshtransRefused,
     "polygon 1: no normal 7: the model has 2",
     {"t.msh", "t.ply"}},
    {"mshtrans_sprite_without_texture",
     edited("m.mat", "0,3 a", "0 a"),
     {"mshtrans", "-o", "t", "m.msh"},
     mshtransRefused,
     "polygon 3: a sprite needs a textured material",
     {"t.msh", "t.ply"}},
    {"mshtrans_bad_texture",
     edited("m.mat", "T 0", "T 1"),
     {"mshtrans", "-o", "t", "m.msh"},
     mshtransRefused,
     "no texture 1: the model has 1",
     {"t.msh", "t.mat"}},
    {"mshtrans_unknown_kind",
     edited("m.mat", "F T 0", "F X 0"),
     {"mshtrans", "-o", "t", "m.msh"},
     mshtransRefused,
     "no material kind 'X'",
     {"t.msh", "t.mat"}},
    {"mshtrans_vertex_out_of_range",
     edited("m.ply", "0 0 1 2 0 0 1 0 0", "0 0 1 9 0 0 1 0 0"),
     {"mshtrans", "-o", "t", "m.msh"},
     mshtransRefused,
     "polygon 1: no vertex 9: the model has 4",
     {"t.msh", "t.ply"}},
    {"mshtrans_list_names_a_missing_polygon",
     edited("m.mat", "2 1 F G", "7 1 F G"),
     {"mshtrans", "-o", "t", "m.msh"},
     mshtransRefused,
     "no polygon 7: the model has 4",
     {"t.msh", "t.mat"}},
    {"mshtrans_shared_normal_of_two_numbers",
     edited("m.ply", "\n0 0 1\n", "\n0 0\n"),
     {"mshtrans", "-c", "-o", "t", "m.msh"},
     6004 % 256,
     "Syntax Error: 0 0 line=",
     {"t.msh"}},
    {"mshbind_texture_beyond_a_byte",
     manyTextures("F T 0", "F T 256"),
     {"mshbind", "m"},
     mshbindBadData,
     "texture 256: a material can use the first 256 textures only"},
    {"mshtrans_texture_beyond_a_byte",
     manyTextures("F T 0", "F T 256"),
     {"mshtrans", "-o", "t", "m.msh"},
     mshtransRefused,
     "texture 256: a material can use the first 256 textures only"},
    {"mshjoin_unknown_line_in_the_head",
     edited("m.msh", "NTEX=1", "FOO=1\nNTEX=1"),
     {"mshjoin", "m"},
     1,
     "m.msh: line 6: expected the NTEX= line"},
    {"mshjoin_second_version_line",
     edited("m.msh", "PLY=m.ply", "@MSH940801\nPLY=m.ply"),
     {"mshjoin", "m"},
     1,
     "m.msh: line 2: expected the PLY= line"},
    {"mshjoin_groups_with_blank_and_indented_lines",
     edited("m.grp", "\n1\n", "\n  # groups\n1\n", "printf '   \\n' >> m.grp"),
     {"mshjoin", "m"},
     0,
     "",
     {},
     holds("out.grp", "\nPart 7\t2  3\n")},
    {"mshjoin_vertex_after_a_form_feed",
     edited("m.ply", "\n10 0 0\n", "\n\f10 0 0\n"),
     {"mshjoin", "m"},
     0,
     "",
     {},
     holds("out.ply", "\n10 0 0\n")},
    {"mshjoin_signed_list",
     edited("m.mat", "1 0 G G", "+1 0 G G"),
     {"mshjoin", "x/m", "m"},
     0,
     "",
     {},
     holds("out.mat", "\n+1 0 G G")},
    {"mshjoin_old_ply_current_mat",
     edited("m.ply", "@PLY940801", "@PLY940101"),
     {"mshjoin", "m"},
     0,
     "",
     {},
     holds("out.ply", "\n1 0 1 2 3 0 0 0 0\n")},
    {"mshjoin_mat_without_version",
     edited("m.mat", "@MAT940801\n", ""),
     {"mshjoin", "m"},
     1,
     "m.mat: line 1: not a MAT file"},
    {"mshjoin_bad_normal",
     edited("m.ply", "0 0 1 2 0 0 1 0 0", "0 0 1 2 0 0 7 0 0"),
     {"mshjoin", "m"},
     1,
     "polygon 1: no normal 7: the model has 2"},
    {"mshjoin_sprite_without_texture",
     edited("m.mat", "0,3 a", "0 a"),
     {"mshjoin", "m"},
     1,
     "polygon 3: a sprite needs a textured material"},
    {"mshjoin_texture_line_in_small_letters",
     edited("m.msh", "TEX[0]", "Tex[0]"),
     {"mshjoin", "m"},
     1,
     "m.msh: line 7: the linker reads TEX[ only in capitals"},
    {"mshjoin_name_with_remark",
     edited("m.msh", "PLY=m.ply", "PLY=m.ply  old: m0.ply"),
     {"mshjoin", "m"},
     0,
     ""},
    {"mshcad_name_with_remark",
     edited("m.msh", "PLY=m.ply", "PLY=m.ply  old: m0.ply"),
     {"mshcad", "m.msh"},
     0,
     ""},
    {"mshcad_old_ply_current_mat",
     edited("m.ply", "@PLY940801", "@PLY940101", "mshcad m.msh && mv m.dxf current.dxf"),
     {"mshcad", "m.msh"},
     0,
     "",
     {},
     same("m.dxf", "current.dxf")},
    {"mshcad_one_base_name_twice",
     edited("y/m.ply", "10 0 0", "99 0 0", "mshcad x/m.msh && mv m.dxf x.dxf"),
     {"mshcad", "x/m.msh", "y/m.msh"},
     1,
     "m.dxf: written already from another input",
     {},
     same("m.dxf", "x.dxf")},
    {"mshcad_mat_named_without_extension",
     edited("m.msh", "MAT=m.mat", "MAT=m",
            "sed -i 's/@MAT940801/@MAT940101/' m.mat && sed -i 's/@PLY940801/@PLY940102/' m.ply && "
            "mshcad m.msh && mv m.dxf named.dxf"),
     {"mshcad", "m.msh"},
     0,
     "",
     {},
     same("m.dxf", "named.dxf")},
    {"mshjoin_ply_only_in_the_current_directory",
     edited("m.msh", "@MSH", "@MSH", "rm x/m.ply"),
     {"mshjoin", "x/m"},
     1,
     "x/m.ply"},
    {"mshjoin_mat_only_in_the_current_directory",
     edited("m.msh", "@MSH", "@MSH", "rm x/m.mat"),
     {"mshjoin", "x/m"},
     1,
     "x/m.mat"},
    {"mshjoin_type_written_in_32_bits",
     edited("m.ply", "0 0 1 2 0 0 1 0 0", "-8 0 1 2 0 0 1 0 0"),
     {"mshjoin", "m"},
     0,
     "",
     {},
     links("out.msh")},
    {"mshtrans_type_written_in_32_bits",
     edited("m.ply", "0 0 1 2 0 0 1 0 0", "-8 0 1 2 0 0 1 0 0"),
     {"mshtrans", "-o", "t", "m.msh"},
     0,
     "",
     {},
     links("t.msh")},
    {"mshbind_line_after_returns",
     smallSet(returnsOnly),
     {"mshbind", "m"},
     95,
     "line=7 \"0 20 x\""},
    {"mshbind_line_after_a_lone_return", smallSet(loneReturn), {"mshbind", "m"}, 95, "line=7 \""},
    {"mshtrans_line_after_returns",
     smallSet(returnsOnly),
     {"mshtrans", "-o", "t", "m.msh"},
     6022 % 256,
     "0 20 x line=7"},
    {"mshtrans_line_after_a_lone_return",
     smallSet(loneReturn),
     {"mshtrans", "-o", "t", "m.msh"},
     6022 % 256,
     "0 20 x line=7"},
    {"mshjoin_line_after_returns", smallSet(returnsOnly), {"mshjoin", "m"}, 1, "m.ply: line 7:"},
    {"mshcad_line_after_a_lone_return",
     smallSet(loneReturn),
     {"mshcad", "m.msh"},
     1,
     "m.ply: line 7:"},
    {"bundlegen_cr_line_ends",
     linkedSet("@MSH940102\rPLY=m.ply\rMAT=m.mat\rNTEX=1\rTEX[0]=m.pxm\r"),
     {"bundlegen", "-o", "m.pck", "m.msh", "m.gmf"},
     0,
     "",
     {},
     expectPack(1)},
    {"bundlegen_blank_before_sign",
     linkedSet("@MSH940102\nPLY=m.ply\nMAT=m.mat\nNTEX=1\nTEX [0]=m.pxm\n"),
     {"bundlegen", "-o", "m.pck", "m.msh", "m.gmf"},
     1,
     "illegal PXM file name specification"},
    {"mshconv_figure_eight",
     drawing(outline({{0, 0}, {4, 0}, {4, 2}, {2, 0}, {2, -2}, {0, -2}})),
     {"mshconv", "a.dxf"},
     1,
     "Fail to triangulate!"},
    {"mshconv_outline_crossing_itself",
     drawing(outline({{2, 6}, {9, 0}, {8, 3}, {6, 3}, {12, 0}}) +
             outline({{0, 0}, {1, 0}, {1, 1}})),
     {"mshconv", "a.dxf"},
     1,
     "Fail to triangulate!",
     {},
     holds("a.ply", "\n8 1 1\n")},
    {"mshconv_five_cornered_face_crossing_itself",
     drawing(face({{2, 6}, {9, 0}, {8, 3}, {6, 3}, {12, 0}}) + outline({{0, 0}, {1, 0}, {1, 1}})),
     {"mshconv", "a.dxf"},
     1,
     "Fail to triangulate!",
     {},
     holds("a.ply", "\n8 1 1\n")},
    {"mshconv_returns_only_and_a_layer_without_a_name",
     drawingWithReturns({"  0", "SECTION", "  2", "ENTITIES", "  0", "3DFACE", "  8", "",
                         " 10", "0",       " 20", "0",        " 30", "0",      " 11", "1",
                         " 21", "0",       " 31", "0",        " 12", "1",      " 22", "1",
                         " 32", "0",       " 13", "1",        " 23", "1",      " 33", "0",
                         "  0", "ENDSEC",  "  0", "EOF"}),
     {"mshconv", "a.dxf"},
     0,
     "",
     {},
     holds("a.ply", "\n3 1 1\n")},
    {"mshconv_returns_only_line_number",
     drawingWithReturns({"  0", "SECTION", "  2", "ENTITIES", "  0", "3DFACE", " 10"}),
     {"mshconv", "a.dxf"},
     2006 % 256,
     "Unexpected EOF: 3DFACE \"3DFACE\" line=7"},
    {"mshconv_merge_distance_beyond_its_square",
     drawing(outline({{0, 0}, {2e200, 0}, {0, 3e200}})),
     {"mshconv", "-e", "1e160", "a.dxf"},
     0,
     "",
     {},
     holds("a.ply", "\n3 1 1\n")},
    {"mshconv_face_number_text",
     meshFace("abc"),
     {"mshconv", "a.dxf"},
     2001 % 256,
     "Syntax Error: VERTEX line=48 \"abc\""},
    {"mshconv_face_number_beyond_32_bits",
     meshFace("99999999999"),
     {"mshconv", "a.dxf"},
     2001 % 256,
     "Syntax Error: VERTEX line=48 \"99999999999\""},
    {"mshconv_drive",
     drawing(outline({{0, 0}, {1, 0}, {1, 1}})),
     {"mshconv", "-o", "x:out", "a.dxf"},
     3000 % 256,
     "Cannot open: \"x:out.msh\"",
     {"x:out.msh", "x:out.ply"}},
    {"mshconv_drive_after_directory",
     drawing(outline({{0, 0}, {1, 0}, {1, 1}})),
     {"mshconv", "-o", "./x:out", "a.dxf"},
     3000 % 256,
     "Cannot open: \"./x:out.ply\"",
     {"x:out.msh", "x:out.ply"}},
    {"mshconv_leading_blank",
     drawing(outline({{0, 0}, {1, 0}, {1, 1}})),
     {"mshconv", "-o", " c", "a.dxf"},
     3000 % 256,
     "Cannot open: \" c.ply\"",
     {" c.msh", " c.ply"}},
    {"mshtrans_drive",
     modelSet(),
     {"mshtrans", "-o", "x:t", "m.msh"},
     30,
     "Cannot open: \"x:t.",
     {"x:t.msh", "x:t.ply", "x:t.mat", "x:t.grp"}},
    {"mshtrans_drive_after_directory",
     modelSet(),
     {"mshtrans", "-o", "./x:t", "m.msh"},
     50,
     "Bad path name: \"x:t.ply\"",
     {"x:t.msh", "x:t.ply"}},
    {"mshjoin_drive",
     modelSet(),
     {"mshjoin", "-o", "x:j", "m.msh"},
     1,
     "can't open x:j.msh",
     {"x:j.msh", "x:j.ply", "x:j.mat", "x:j.grp"}},
    {"mshjoin_drive_after_directory",
     modelSet(),
     {"mshjoin", "-o", "./x:j", "m.msh"},
     1,
     "x:j.ply: an MSH file can't name this file",
     {"x:j.msh", "x:j.ply"}},
    {"mshcad_output_is_the_sets_mat",
     modelSet(),
     {"mshcad", "-o", "m.mat", "m.msh"},
     1,
     "m.mat: Output would replace an input",
     {},
     [](const test::Sandbox& box) { EXPECT_THAT(box.text("m.mat"), HasSubstr("@MAT")); }},
    {"mshbind_bad_ply_leaves_no_gmf",
     [](const test::Sandbox& box) {
       test::writeModelSet(box, "m");
       box.shell("sed -i '3s/.*/garbage/' m.ply");
     },
     {"mshbind", "-o", "new.gmf", "m.msh"},
     95,
     "Syntax Error",
     {"new.gmf", "new.h"}},
    {"mshconv_second_drawing_fails_after_the_first_set",
     [](const test::Sandbox& box) {
       drawing(outline({{0, 0}, {1, 0}, {1, 1}}))(box);
       // b.dxf is converted while it is good and broken afterwards, and b.old keeps that first
       // PLY. The command thus gets through a.dxf and fails at b.dxf.
       box.shell("cp a.dxf b.dxf && mshconv b.dxf && echo broken >b.dxf && cp b.ply b.old");
     },
     {"mshconv", "a.dxf", "b.dxf"},
     2002 % 256,
     "",
     {},
     [](const test::Sandbox& box) {
       EXPECT_THAT(box.text("a.ply"), HasSubstr("@PLY"));
       // The failed drawing must leave its earlier output byte for byte, while the first drawing's
       // set stays.
       EXPECT_EQ(box.read("b.ply"), box.read("b.old"));
     }},
    {"mshcad_drive",
     modelSet(),
     {"mshcad", "-o", "x:m.dxf", "m.msh"},
     1,
     "can't open x:m.dxf",
     {"x:m.dxf"}},
    {"mshbind_drive",
     modelSet(),
     {"mshbind", "-o", "x:m.gmf", "m.msh"},
     30,
     "Cannot open: \"x:m.gmf\"",
     {"x:m.gmf"}},
};

class ModelFaults : public testing::TestWithParam<Fault> {
 protected:
  // GoogleTest builds a new fixture for each row, so no row sees another's files.
  test::Sandbox box;
};

TEST_P(ModelFaults, AreRefusedOrComeOutAsTheLinkerReadsThem) {
  const Fault& fault = GetParam();
  fault.setup(box);
  const test::Outcome outcome = box.run(fault.command);
  EXPECT_EQ(outcome.status, fault.status) << outcome;
  // The streams are joined, so the text may come on either. Rows with an empty message pass here
  // whatever is printed, since every string holds the empty one.
  EXPECT_THAT(outcome.out + outcome.err, HasSubstr(fault.message)) << outcome;
  for (const std::string& name : fault.absent) EXPECT_FALSE(box.exists(name)) << name;
  // Calling an empty std::function would throw std::bad_function_call, and many rows have no
  // check.
  if (fault.check) fault.check(box);
}

INSTANTIATE_TEST_SUITE_P(Kit, ModelFaults, testing::ValuesIn(faults),
                         [](const auto& row) { return row.param.name; });

}  // namespace

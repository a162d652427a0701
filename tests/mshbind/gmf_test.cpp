// What becomes of model sets: the bytes of the GMF file, the dump, and the refusals.
#include "tests/mshbind/fixture.h"

namespace test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// The numbers of each material kind. The colours are 11 12 13, 21 22 23 and so on in hexadecimal.
const std::string colour = " 17 18 19";
const std::string colours = " 17 18 19 33 34 35 49 50 51 65 66 67";
// Texture number 0, then the pairs (1, 2), (3, 4), (5, 6) and (7, 8) for the four corners. The
// texture starts at texel (40, 2) of its page, so the first pair is packed as (41, 4), the bytes
// 29 04.
const std::string mapping = " 0 1 2 3 4 5 6 7 8";
const std::string kindC = " C" + colour;
const std::string kindG = " G" + colours;
const std::string kindT = " T" + mapping;
const std::string kindD = " D" + mapping + colour;
const std::string kindH = " H" + mapping + colours;

// A type, four vertex numbers and four normal numbers. The eight numbers differ, so a packet that
// takes the wrong one shows it in its bytes.
const std::string triangle = "0 1 2 3 4 5 6 7 8\n";
const std::string quadrangle = "1 1 2 3 4 5 6 7 8\n";
// The default model has 5 vertices and 9 normals, so the 99s would be refused if the fields that a
// line does not use were checked.
const std::string line = "2 1 2 99 99 99 99 99 99\n";

// A sprite keeps its width and height where the other types have their second and third vertex.
std::string sprite(int width, int height) {
  return dos::format("3 1 %d %d 99 99 99 99 99\n", width, height);
}

// The place in the texture follows from the image's place, (650, 258). 650 is 10 columns of 64 and
// 10 more, and at 4 texels a word those 10 are 40 texels, 0x28. 258 is in the lower row of pages,
// 2 lines down, so the page is 10 + 16 = 0x1A. The CLUT at (16, 480) gives 480 * 64 + 16 / 16 =
// 0x7801.
class Gmf : public Mshbind {
 protected:
  // 4 bits a texel, on page 0x1A from the texel (0x28, 2), with the CLUT word 0x7801.
  Gmf() { box.write("wood.pxm", pxm(8, {650, 258}, Point{16, 480})); }

  // The model keeps the default vertices and normals, and names the texture even if its materials
  // do not use it.
  void writeTextured(const std::string& polygons, const std::string& materials) const {
    writeModel("m", {.polygons = polygons, .materials = materials, .textures = "TEX[0]=wood\n"});
  }
};

// The material lacks its polygon number, which the test puts in front. Its first field is
// hexadecimal flags: 1 turns the light off, 2 makes the polygon two-sided, 4 makes it translucent,
// and the two bits above hold the translucency rate. So 14 means rate 2 and turns the page word 1A
// into 5A, while 18 has a rate without the 4 and leaves 1A as it is.
struct PacketCase {
  std::string polygon;
  std::string material;
  std::string label;
  std::string bytes;
};

// Each word is a u, v pair and a 16-bit number, low byte first: the CLUT word 0x7801 with the
// first pair, the page 0x1A with the second, and zero with the third.
const std::string uv3 = " 29040178 2B061A00 2D080000 ";
const std::string uv4 = uv3 + "2F0A0000 ";
// A flat polygon has one normal, number 5, in front of its vertices.
const std::string flat3 = " 0500 0100 0200 0300";
// With a fourth vertex there are five 16-bit numbers, so a zero fills up the last word.
const std::string flat4 = flat3 + " 0400 0000";
// Here each corner has its own normal, and the two alternate: 5 and 1, 6 and 2, 7 and 3.
const std::string smooth3 = " 0500 0100 0600 0200 0700 0300";
const std::string smooth4 = smooth3 + " 0800 0400";
const std::string unlit3 = " 0100 0200 0300 0000";
const std::string unlit4 = " 0100 0200 0300 0400";
// The first colour is not here, because it shares a word with the mode byte in the packet's head.
// The others have a zero as their fourth byte.
const std::string rest3 = " 21222300 31323300";
const std::string rest4 = rest3 + " 41424300";

// clang-format off
const PacketCase packetCases[] = {
  {triangle,   "0 F" + kindC, "Flat Colored Triangles",                   "04030020 11121320" + flat3},
  {quadrangle, "0 F" + kindC, "Flat Colored Quadrangles",                 "05040028 11121328" + flat4},
  {triangle,   "3 G" + kindC, "Flat Colored Triangles (Light OFF)",       "04030321 11121321" + unlit3},
  {quadrangle, "1 F" + kindC, "Flat Colored Quadrangles (Light OFF)",     "05030129 11121329" + unlit4},
  {triangle,   "e4 F" + kindC, "Flat Trans-Colored Triangles",            "04030022 11121322" + flat3},
  {triangle,   "0 G" + kindC, "Gouraud Colored Triangles",                "06040030 11121330" + smooth3},
  {quadrangle, "2 G" + kindC, "Gouraud Colored Quadrangles",              "08050238 11121338" + smooth4},
  {triangle,   "1 F" + kindG, "Gouraud Colored Triangles (Light OFF)",    "06050131 11121331" + rest3 + unlit3},
  {quadrangle, "5 G" + kindG, "Gouraud Trans-Colored Quadrangles (Light OFF)", "0806013B 1112133B" + rest4 + unlit4},
  {triangle,   "0 F" + kindG, "Flat Gradation Triangles",                 "06050420 11121320" + rest3 + flat3},
  {quadrangle, "0 F" + kindG, "Flat Gradation Quadrangles",               "08070428 11121328" + rest4 + flat4},
  {triangle,   "4 G" + kindG, "Gouraud Trans-Gradation Triangles",        "06060432 11121332" + rest3 + smooth3},
  {quadrangle, "0 G" + kindG, "Gouraud Gradation Quadrangles",            "08080438 11121338" + rest4 + smooth4},
  {triangle,   "0 F" + kindH, "Flat Textured Triangles",                  "07050024" + uv3 + flat3},
  {quadrangle, "18 F" + kindT, "Flat Textured Quadrangles",               "0907002C" + uv4 + flat4},
  {triangle,   "1 G" + kindT, "Flat Textured Triangles (Light OFF)",      "07060125" + uv3 + "80808000" + unlit3},
  {quadrangle, "1 F" + kindD, "Flat Textured Quadrangles (Light OFF)",    "0907012D" + uv4 + "11121300" + unlit4},
  {triangle,   "14 F" + kindT, "Flat Trans-Textured Triangles",           "07050026 29040178 2B065A00 2D080000" + flat3},
  {triangle,   "0 G" + kindD, "Gouraud Textured Triangles",               "09060034" + uv3 + smooth3},
  {quadrangle, "2 G" + kindH, "Gouraud Textured Quadrangles",             "0C08023C" + uv4 + smooth4},
  {triangle,   "1 F" + kindH, "Gouraud Textured Triangles (Light OFF)",   "09080135" + uv3 + "11121300" + rest3 + unlit3},
  {quadrangle, "1 G" + kindH, "Gouraud Textured Quadrangles (Light OFF)", "0C0A013D" + uv4 + "11121300" + rest4 + unlit4},
  {line,       "2 G" + kindC, "Flat Lines",                               "03020140 11121340 0100 0200"},
  {line,       "4 F" + kindD, "Flat Trans-Lines",                         "03020142 11121342 0100 0200"},
  {line,       "0 F" + kindG, "Gradation Lines",                          "04030150 11121350 21222300 0100 0200"},
  {"a 1 2 0 0 0 0 0 0\n", "4 F" + kindG, "Gradation Trans-Lines",         "04030152 11121352 21222300 0100 0200"},
  {sprite(8, 300), "0 F" + kindT, "3D Sprites(Free)",                     "05030164 0100 1A00 2904 0178 0800 2C01"},
  {sprite(4, 4),   "2 G" + kindH, "3D Sprites(Free)",                     "05030164 0100 1A00 2904 0178 0400 0400"},
  {sprite(1, 1),   "0 F" + kindT, "3D Sprites(1x1)",                      "0402016C 0100 1A00 2904 0178"},
  {sprite(8, 8),   "0 F" + kindT, "3D Sprites(8x8)",                      "04020174 0100 1A00 2904 0178"},
  {sprite(16, 16), "c F" + kindT, "Trans-3D Sprites(16x16)",              "0402017E 0100 3A00 2904 0178"},
};
// clang-format on

TEST_F(Gmf, EveryPacketKindHasItsBytesAndItsLabel) {
  for (const auto& [polygon, material, label, bytes] : packetCases) {
    SCOPED_TRACE(label);
    writeTextured(polygon, "0 " + material + "\n");
    const Outcome outcome = link({"-v", "m"});
    ASSERT_EQ(outcome.status, 0) << outcome;
    EXPECT_EQ(packets(), hex(bytes));
    // The text on both sides pins the label down as the sole entry of the list: the heading ends
    // just before it and another part of the dump starts just after it.
    EXPECT_THAT(outcome.out, HasSubstr("bytes)\n                     1\t... " + label + "\n   V"));
  }
}

TEST_F(Gmf, SectionsOfAllObjectsFollowEachOther) {
  // Coordinates are rounded to the nearest whole number: -1.3, 1.5 and -1.5 become -1, 2 and -2.
  // Normals are first multiplied by 4096, so -0.5 becomes -2048, F800, and 0.00013 becomes 0.53
  // and then 1.
  writeModel("a", {.vertices = "-1.3 1.5 -1.5\n",
                   .normals = "1 -0.5 0.00013\n",
                   .polygons = "0 0 0 0 0 0 0 0 0\n"});
  // A model with nothing in it still gets an entry. Its counts are zero, and its offsets are the
  // places where the sections of b begin.
  writeModel("empty", {.vertices = "", .normals = "", .polygons = "", .materials = ""});
  writeModel("b", {.vertices = "1 2 3\n4 5 6\n", .normals = "", .polygons = "2 1 0 0 0 0 0 0 0\n"});
  // The scale holds for the models named after it, so b alone has doubled coordinates and a 1 at
  // the end of its entry.
  ASSERT_EQ(link({"a", "empty", "-s", "2", "b"}).err, "");
  // An entry has the offset and count of the vertices, the normals and the packets, then the scale
  // exponent. Offsets count from byte 12. The three entries take 84 bytes, so the packets start at
  // 0x54. They take 16 and 12 bytes, which puts the vertices at 0x70, and three vertices of 8
  // bytes put the normals at 0x88.
  EXPECT_EQ(box.bytes("a.gmf"),
            hex("41000000 00000000 03000000"
                "70000000 01000000 88000000 01000000 54000000 01000000 00000000"
                "78000000 00000000 90000000 00000000 64000000 00000000 00000000"
                "78000000 02000000 90000000 00000000 64000000 01000000 01000000"
                "04030020 FF000020 0000 0000 0000 0000   03020140 FF000040 0100 0000"
                "FFFF 0200 FEFF 0000   0200 0400 0600 0000   0800 0A00 0C00 0000"
                "0010 00F8 0100 0000"));
}

// More packets than the linker keeps in one block of memory, over three objects.
TEST_F(Gmf, PacketsOfManyObjectsFollowEachOtherWhole) {
  std::string polygons;
  for (int k = 0; k < 40'000; ++k) {
    // The vertices count like digits in base 5, so neighbouring packets differ and a lost or
    // swapped one shows. Polygon 7, for example, has the vertices 2, 1 and 0.
    polygons += dos::format("0 %d %d %d 4 5 6 7 8\n", k % 5, k / 5 % 5, k / 25 % 5);
  }
  writeModel("a", {.polygons = polygons, .materials = "0-39999 0 F C 255 0 0\n"});
  ASSERT_EQ(link({"a"}).err, "");
  const dos::Bytes one = packets();
  ASSERT_EQ(one.size(), 40'000 * 16);

  // Vertex and normal numbers count from the start of their own object, so the same model gives
  // the same packets each time. The helper reads all three runs, because the first object's
  // vertices start after the last packet.
  ASSERT_EQ(link({"a", "a", "a"}).err, "");
  dos::Bytes three = one;
  dos::append(three, one);
  dos::append(three, one);
  EXPECT_TRUE(packets() == three);
}

TEST_F(Gmf, TheLastMaterialWinsAndPolygonsWithoutOneAreWhite) {
  // The first line gives polygons 0 and 1 a colour, and the range 9-8 runs backwards and selects
  // nothing. A lone carriage return does not end a line, so "all" is still part of the comment and
  // polygons 2 and 3 stay without a material. The last line replaces the colour of polygon 1,
  // where 259 keeps its low byte, 3.
  writeTextured(line + line + line + line,
                "0-1,9-8 0 F C 1 1 1\n# comment\rall 0 F C 2 2 2\n1 0 F C 259 3 3\n");
  // Two polygons lack a material, but the warning comes once.
  EXPECT_EQ(link({"m"}).err, "WARNING: Some primitives have no material (WHITE is assigned.)\n");
  EXPECT_EQ(packets(), hex("03020140 01010140 01000200   03020140 03030340 01000200"
                           "03020140 FFFFFF40 01000200   03020140 FFFFFF40 01000200"));
}

TEST_F(Gmf, TheMatFileDecidesWhetherAModelIsInTheOldForm) {
  // In the old form the second and third corners change places, colours as well as normals and
  // vertices: the packet has 31 32 33 before 21 22 23, and corner 7, 3 before 6, 2.
  ModelSet set{.materials = "0 0 G" + kindG + "\n", .matVersion = 940101};
  writeModel("m", set);
  EXPECT_EQ(link({"m"}).err, "WARNING: \"m.mat\" has old version: @MAT940101\n");
  EXPECT_EQ(packets(), hex("06060430 11121330 31323300 21222300 0500 0100 0700 0300 0600 0200"));

  // Now the PLY file has the old version and the MAT file has 940102. There is still a warning,
  // but the corners keep their order.
  std::swap(set.plyVersion, set.matVersion);
  writeModel("m", set);
  EXPECT_EQ(link({"m"}).err, "WARNING: \"m.ply\" has old version: @PLY940101\n");
  EXPECT_EQ(packets(), hex("06060430 11121330" + rest3 + smooth3));
}

TEST_F(Gmf, TextureWordsFollowThePixelDepthAndTheLayout) {
  const std::string badImage = "WARNING: Bad Texture address! : ";
  // The page, the u, v pair and the CLUT word are given as they stand in the packet. In the first
  // case x is 1100 = 17 * 64 + 12, and 12 words of 8-bit texels are 24, so u is 1 + 24 = 0x19. 900
  // is 3 * 256 + 132, so v is 2 + 132 = 0x86. A place outside the layout gives a warning and wraps
  // round: with -b, 1100 is taken as 76, which is on page 1.
  const struct {
    std::string option;
    dos::Bytes texture;
    std::string pageUvClut;
    std::string dump;
    std::string warnings;
  } cases[] = {
      {"-A", pxm(9, {1100, 900}, Point{32, 600}), "F1 03 1986 0296",
       "8bit CLUT : (x y)=( 32 600)\n\tTexture Page: 113", ""},
      {"-b", pxm(1, {76, 900}, Point{32, 600}), "F1 08 1986 0296",
       "8bit CLUT : (x y)=( 32 600)\n\tTexture Page: 49", ""},
      {"-b", pxm(2, {1100, 0}), "61 01 0D02 0000", "16bit\n\tTexture Page:  1",
       badImage + "(1100 0)\n"},
      {"", pxm(2, {320, 511}), "75 01 0101 0000", "16bit\n\tTexture Page: 21", ""},
      {"", pxm(0, {63, 600}, Point{8, 0}), "60 00 FD5A 0000",
       "4bit CLUT : (x y)=(  0   0)\n\tTexture Page:  0",
       "WARNING: Bad CLUT address! : (8 0) (x should be 16*n)\n" + badImage + "(63 600)\n"},
      {"", pxm(8, {0, 0}, Point{16, 513}), "60 00 0102 4180",
       "4bit CLUT : (x y)=( 16   1)\n\tTexture Page:  0",
       "WARNING: Bad CLUT address! : (16 513)\n"},
  };
  // 1c is translucent with rate 3, which adds 0x60 to the page words and gives the "100% back +
  // 25% polygon" at the end of the dump.
  writeTextured(sprite(8, 8), "0 1c F" + kindT + "\n");
  for (const auto& [option, texture, pageUvClut, dump, warnings] : cases) {
    box.write("wood.pxm", texture);
    // A case without an option repeats -info, so that no empty word reaches the command line.
    const Outcome outcome = link({"-info", option.empty() ? "-info" : option, "m"});
    EXPECT_EQ(packets(), hex("04020176 0100" + pageUvClut)) << dump;
    EXPECT_THAT(outcome.out, EndsWith(dump + "   Texture No. :  0\n"
                                             "\tTranslucency: 100% back + 25% polygon\n"));
    EXPECT_EQ(outcome.err, warnings);
  }
}

TEST_F(Gmf, InfoShowsWhatEachPacketHolds) {
  // The flags 6 are translucent and two-sided, 3 is two-sided with the light off. The hexadecimal
  // number in each heading is the packet's first word read as one number: the bytes 04 03 00 20
  // show as 0x20000304.
  writeTextured(triangle + triangle + quadrangle + line + sprite(8, 16),
                "0 0 F" + kindC + "\n1 6 G" + kindG + "\n2 3 G" + kindH + "\n3 4 F" + kindG +
                    "\n4 0 F" + kindT + "\n");
  const std::string vertex0 = "\tVert-0: (     1,      2,      3) (#1)\n";
  const std::string vertex1 = "\tVert-1: (    -4,      5,      6) (#2)\n";
  const std::string corners = vertex0 + vertex1 + "\tVert-2: (     7,      8,     -9) (#3)\n";
  const std::string normal0 = "\tNorm-0: (  4096,      0,      0) (#5)\n";
  const std::string addressing =
      "\tPixel mode  : 4bit CLUT : (x y)=( 16 480)\n\tTexture Page: 26   Texture No. :  0\n";
  // clang-format off
  EXPECT_EQ(link({"-info", "m"}).out,
      "\tInput MSHs      : 1 object(s)\n"
      "\t\tMSH[ 0] = \"m\"\n"
      "\tTotal primitives:     5\n"
      "\tTotal vertices  :     5\n"
      "\tTotal normals   :     9\n"
      "\n--------------------< m >--------------------\n"
      "= [  0] FLAT NO TEX 3-POLY(0x20000304) LIGHT: ON =\n" + corners + normal0 +
      "\tColor : ( 17  18  19) \n"
      "= [  1] GOURAUD NO TEX TRANS TWO-SIDED GRADATION 3-POLY(0x32060606) LIGHT: ON =\n" +
      corners + normal0 +
      "\tNorm-1: (     0,   4096,      0) (#6)\n"
      "\tNorm-2: (     0,      0,  -4096) (#7)\n"
      "\tColors: ( 17  18  19) ( 33  34  35) ( 49  50  51) \n"
      "= [  2] GOURAUD TEX TWO-SIDES 4-POLY(0x3d030a0c) LIGHT: OFF =\n" + corners +
      "\tVert-3: (    10,     11,     12) (#4)\n"
      "\tUV 0-3: ( 41   4) ( 43   6) ( 45   8) ( 47  10)\n"
      "\tColor : ( 17  18  19) ( 33  34  35) ( 49  50  51) ( 65  66  67)\n" + addressing +
      "= [  3] GRADATION TRANS LINE(0x52010304) =\n" + vertex0 + vertex1 +
      "\tColor : ( 17  18  19)-( 33  34  35)\n"
      "= [  4] 3D SPRITE(0x64010305) =\n" + vertex0 +
      "\t(u v, wxh) = (41, 4, 8x16)\n" + addressing);
  // clang-format on
}

TEST_F(Gmf, InfoShowsABadPacketBeforeItIsRefused) {
  // Vertex 10 is beyond the default model's five. The normal -1 is shown as 65535, its value as an
  // unsigned 16-bit number.
  writeModel("m", {.polygons = "5 1 2 10 3 -1 0 0 0\n"});
  const Outcome outcome = link({"-info", "m"});
  EXPECT_EQ(outcome.status, 77);
  EXPECT_THAT(outcome.out, HasSubstr("4-POLY(0x20000405) LIGHT: ON =\n <Bad Data>\n"));
  EXPECT_THAT(outcome.out, HasSubstr("\tVert-2: Bad vertex: 10\n"));
  EXPECT_THAT(outcome.out, HasSubstr("\tNorm-0: Bad normal: 65535\n"));
}

// The status alone does not tell faults apart: a PLY file that cannot be opened and a bad G
// material both give 100. So the message is compared as well.
struct FaultCase {
  std::string file;
  std::string content;
  int status;
  std::string message;  // '$' stands for the file's full path
};

const std::string mshHead = "@MSH940102\nPLY=m.ply\nMAT=m.mat\n";
const std::string plyHead = "@PLY940102\n1 1 1\n0 0 0\n0 0 1\n";
const std::string matHead = "@MAT940801\n1\n";

std::string binary(std::string_view digits) { return std::string(dos::asText(hex(digits))); }

// clang-format off
const FaultCase faultCases[] = {
  {"m.msh", "# a\n\n@PLY940102\n", 70, "\"$\" is not a MSH file"},
  {"m.msh", "@MSH940103 x\n", 71, "\"$\" has a bad version: @MSH940103 x"},
  {"m.msh", "@MSH940102\r\nMAT=m\r\n", 90, "Syntax Error: $ line=2 \"MAT=m\""},
  {"m.msh", "@MSH940102\nPLY=m\nMAT=\n", 91, "Syntax Error: $ line=3 \"MAT=\""},
  {"m.msh", mshHead + "GRP=g\nTEX[0]=a\n", 92, "Syntax Error: $ line=5 \"TEX[0]=a\""},
  {"m.msh", mshHead + "NTEX=-1\n", 77, "Bad Data: $ line=4: -1 textures, but a model can have 0 to 65535"},
  {"m.msh", "@MSH940102\nPLY=x\nMAT=m\nNTEX=0", 100, "Cannot open: \"x\""},
  {"m.msh", "@MSH940102\nPLY=m\nMAT=x\nNTEX=0", 200, "Cannot open: \"x\""},
  {"m.msh", mshHead + "NTEX=1\nTEX[0]=oak\n", 1, "Cannot Open: \"oak\" for m.mat"},
  {"m.ply", "@PLY940102\n1 1\n", 94, "Syntax Error: $ line=2 \"1 1\""},
  {"m.ply", "@PLY940102\n0 65536 0\n", 77, "Bad Data: $ line=2: 65536 normals, but a model can have 0 to 65535"},
  {"m.ply", "@PLY940102\n1 0 1\n0 nan 0\n", 95, "Syntax Error: $ line=3 \"0 nan 0\""},
  {"m.ply", "@PLY940102\n0 1 1\n0 0\n", 96, "Syntax Error: $ line=3 \"0 0\""},
  {"m.ply", plyHead, 34, "Unexpected EOF: \"m.ply\" line=4"},
  {"m.ply", plyHead + "0 0 0 0\n", 97, "Syntax Error: $ line=5 \"0 0 0 0\""},
  {"m.ply", plyHead + "1 0 0 0 65536 0 0 0 0\n", 77, "Bad Data: $ line=5: polygon 0: no vertex 65536: the model has 1"},
  {"m.ply", plyHead + "0 0 0 0 9 1 9 9 9\n", 77, "Bad Data: $ line=5: polygon 0: no normal 1: the model has 1"},
  {"m.ply", plyHead + "c 0 0 0 0 0 0 0 0\n", 77, "Bad Data: $ line=5: polygon 0: no type 4"},
  {"m.ply", plyHead + "3 0 8 65536 0 0 0 0 0\n", 77, "Bad Data: $ line=5: polygon 0: a sprite cannot be 8x65536"},
  {"m.mat", "@MAT940801\nmany\n", 98, "Syntax Error: $ line=2 \"many\""},
  {"m.mat", matHead + "0 0 F C\n", 99, "Syntax Error: $ line=3 \"0 0 F C\""},
  {"m.mat", matHead + "0 0 F G 1\n", 100, "Syntax Error: $ line=3 \"0 0 F G 1\""},
  {"m.mat", matHead + "0 0 F C 1\n", 101, "Syntax Error: $ line=3 \"0 0 F C 1\""},
  {"m.mat", matHead + "0 0 F T 1\n", 102, "Syntax Error: $ line=3 \"0 0 F T 1\""},
  {"m.mat", matHead + "0 0 F D 1\n", 103, "Syntax Error: $ line=3 \"0 0 F D 1\""},
  {"m.mat", matHead + "0 0 F H 1\n", 104, "Syntax Error: $ line=3 \"0 0 F H 1\""},
  {"m.mat", matHead + "0,- 0 F C 1 2 3\n", 72, "\nERROR:\tBad MAT Format : -"},
  {"m.mat", matHead + "0-1 0 F C 1 2 3\n", 77, "Bad Data: $ line=3: no polygon 1: the model has 1"},
  {"m.mat", matHead + "-1 0 F C 1 2 3\n", 77, "Bad Data: $ line=3: no polygon -1: the model has 1"},
  {"m.mat", matHead + "0 0 F X 1 2 3\n", 77, "Bad Data: $ line=3: no material kind 'X'"},
  {"m.mat", matHead + "0 0 F T 256 0 0 0 0 0 0 0 0\n", 77, "Bad Data: $ line=3: no texture 256: the model has 1"},
  {"w.pxm", binary("10000000 0200"), 41, "Unexpected EOF: \"w.pxm\" at 8 bytes"},
  {"w.pxm", binary("10000000 02000000 0B000000"), 77, "Bad Data: $ at 8 bytes: block length 11 is below 12"},
  {"w.pxm", binary("10000000 08000000 FFFFFFFF 00000000 00000000 00"), 73, "Unexpected EOF: \"$\" at 21 bytes"},
  {"w.pxm", binary("10000000 02000000 0E000000 00000000 00000000 00"), 75, "Unexpected EOF: \"$\" at 21 bytes"},
};
// clang-format on

TEST_F(Gmf, EachFaultOfAFileHasItsCodeAndItsPlace) {
  for (const auto& [file, content, status, message] : faultCases) {
    // Every case starts from a whole, correct set, and then one file is replaced. A file spoilt by
    // the case before would otherwise be reported instead.
    writeModel("art/m", {.materials = "0 0 F" + kindT + "\n", .textures = "TEX[0]=w\n"});
    box.write("art/w.pxm", pxm(2, {0, 0}));
    const std::string path = box.write("art/" + file, content);

    std::string expected = "\n" + message + "\n";
    // Some messages have the full path and others the short name, so a message without '$' stays
    // as it is.
    if (const auto at = expected.find('$'); at != std::string::npos) expected.replace(at, 1, path);
    const Outcome outcome = link({"art/m"});
    EXPECT_EQ(outcome.err, expected);
    EXPECT_EQ(outcome.status, status) << message;
  }
}

TEST_F(Gmf, APolygonAtFaultIsToldByItsLineWhateverComesBetweenPolygons) {
  writeModel("m", {.materials = "0-2 0 F C 255 0 0\n"});
  box.write("m.ply",
            "@PLY940102\n3 1 3\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n"
            "0 0 1 2 0 0 0 0 0\n# between\n\n0 0 1 2 0 0 0 0 0\n0 0 1 9 0 0 0 0 0\n");
  EXPECT_THAT(link({"m"}).err,
              EndsWith("m.ply line=11: polygon 2: no vertex 9: the model has 3\n"));
}

TEST_F(Gmf, ASpriteNeedsATextureAndATextureMustBeAPxmFile) {
  writeTextured(sprite(8, 8), "0 0 F C 0 0 0\n");
  EXPECT_THAT(link({"m"}).err,
              EndsWith("m.ply line=17: polygon 0: a sprite needs a textured material\n"));

  // The sprite is still without a textured material, but the texture is read first, so its fault
  // is the one reported.
  const std::string path = box.write("wood.pxm", "BM, and more");
  const Outcome outcome = link({"m"});
  EXPECT_EQ(outcome.err, "\"" + path + "\" is not a PXM file\n");
  EXPECT_EQ(outcome.status, 1);
}

}  // namespace
}  // namespace test

// The kit's main road, with the real programs: DXF to MSH to GMF to pack.
#include <regex>
#include <set>

#include "tests/mshbind/fixture.h"

namespace test {
namespace {

using Corners = std::set<std::array<int, 3>>;

/// A right-angled triangle of 10 by 20 at the height z.
std::string face(int colour, int z) {
  // The fourth corner repeats the third, which is how DXF writes a triangle as a 3DFACE.
  return dos::format(
      "0\n3DFACE\n8\n0\n62\n%d\n10\n0\n20\n0\n30\n%d\n11\n10\n21\n0\n31\n%d\n"
      "12\n0\n22\n20\n32\n%d\n13\n0\n23\n20\n33\n%d\n",
      colour, z, z, z, z);
}

/// The vertices that three indices at `at` refer to.
Corners cornersAt(const dos::Bytes& gmf, std::size_t at) {
  Corners corners;
  for (std::size_t corner = 0; corner < 3; ++corner) {
    // The word at 12 opens the first object's entry and counts from byte 12, not from the start of
    // the file. A vertex takes 8 bytes: three 16-bit coordinates and padding.
    const std::size_t vertex =
        12 + dos::loadLe32(gmf, 12) + 8 * dos::loadLe16(gmf, at + 2 * corner);
    const auto axis = [&](std::size_t index) {
      return static_cast<std::int16_t>(dos::loadLe16(gmf, vertex + 2 * index));
    };
    // A set forgets the order of the corners, so the checks accept either winding.
    corners.insert({axis(0), axis(1), axis(2)});
  }
  return corners;
}

TEST(DrawingToPack, ColoursShapesAndATextureArriveFromAnotherDirectory) {
  const Sandbox box;
  const auto run = [&](const Command& command) {
    const Outcome outcome = box.run(command, {.directory = "out"});
    EXPECT_EQ(outcome.status, 0) << outcome;
    EXPECT_THAT(outcome.err, testing::Not(testing::HasSubstr("WARNING")));
  };
  const auto edit = [&](const std::string& name, const char* pattern, const char* replacement) {
    box.write(name, std::regex_replace(box.read(name), std::regex(pattern), replacement));
  };
  const dos::Bytes texture = pxm(8, {640, 0}, Point{0, 480});
  box.write("art/pxm/wood.pxm", texture);
  box.write("art/models/shelf.dxf", "0\nSECTION\n2\nENTITIES\n" + face(1, 1) + face(5, 2) +
                                        face(3, 3) + "0\nENDSEC\n0\nEOF\n");
  box.write("out/colours", "1 255 0 0\n3 111 111 111\n5 0 0 255\n");

  // The paths are relative to out, where the programs run, while the model is written beside its
  // drawing.
  run({"mshconv", "-cf", "colours", "-o", "../art/models/shelf", "../art/models/shelf.dxf"});
  // The artist gives the grey face a texture.
  edit("art/models/shelf.msh", "NTEX=0", "NTEX=1\r\nTEX[0]=wood");
  // Texture 0, then the pairs (0, 0), (3, 0), (0, 1) and an unused one. They come back in the
  // third packet's head as 0000, 0300 and 0001.
  edit("art/models/shelf.mat", "C 111 111 111", "T 0 0 0 3 0 0 1 0 0");
  run({"mshbind", "-s", "4", "-o", "shelf.gmf", "../art/models/shelf"});
  run({"bundlegen", "-o", "shelf.pck", "../art/models/shelf.msh", "shelf.gmf"});

  const dos::Bytes gmf = box.bytes("out/shelf.gmf");
  ASSERT_EQ(gmf.size(), 12 + 28 + (16 + 16 + 24) + 9 * 8 + 3 * 8U);
  std::size_t at = 40;
  int y = 0;
  for (const char* head :
       {"04030020 FF000020", "04030020 0000FF20", "07050024 00000078 03000A00 00010000"}) {
    const dos::Bytes expected = hex(head);
    EXPECT_EQ(dos::Bytes(&gmf[at], &gmf[at + expected.size()]), expected);
    at += expected.size() + 2;  // and past the normal
    // The height z lands on -y, times the scale of 4: the faces at 1, 2 and 3 come out at -4, -8
    // and -12.
    y -= 4;
    EXPECT_EQ(cornersAt(gmf, at), (Corners{{0, y, 0}, {40, y, 0}, {0, y, 80}}));
    at += 6;
  }

  // 0xC0 is 192, the size of the GMF: 12 + 28 + 56 + 72 + 24.
  dos::Bytes pack = hex("C0000000 0100 0000");
  dos::append(pack, gmf);
  dos::append(pack, texture);
  EXPECT_EQ(box.bytes("out/shelf.pck"), pack);
}

}  // namespace
}  // namespace test

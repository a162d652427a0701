// Small model sets for the tests of the programs that rewrite them.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/format.h"
#include "platform/dos/path.h"
#include "tests/support/sandbox.h"

namespace test {

/// Writes BASE.msh, .ply, .mat and .grp, and the texture BASE.pxm on page `page`. The model has a
/// textured quadrangle, a shaded triangle, a shaded line and a sprite of 40 x 24.
inline void writeModelSet(const Sandbox& box, const std::string& base, int version = 940801,
                          std::uint8_t page = 0) {
  const std::string_view name = dos::pathBase(base);
  box.write(
      base + ".msh",
      dos::format("@MSH%d\nPLY=%s.ply\nMAT=%s.mat\n# note\nGRP=%s.grp\nNTEX=1\nTEX[0]=%s.pxm\n",
                  version, name, name, name, name));
  box.write(base + ".ply", dos::format("@PLY%d\n4 2 4\n"
                                       "# Vertices\n0 0 0\n10 0 0\n\n0 20 30\n10 20 30\n"
                                       "0 0.8320503 -0.5547002\n0 0 1\n"
                                       "1 0 1 2 3 0 0 0 0\n0 0 1 2 0 0 1 0 0\n"
                                       "2 0 1 3 0 0 0 0 0\n3 2 40 24 0 0 0 0 0\n",
                                       version));
  box.write(base + ".mat", dos::format("@MAT%d\n3\n"
                                       "0,3 a F T 0 1 2 3 4 5 6 7 8\n"
                                       "1 0 G G 1 1 1 2 2 2 3 3 3 4 4 4\n"
                                       "2 1 F G 5 5 5 6 6 6 7 7 7 8 8 8\n",
                                       version));
  box.write(base + ".grp", dos::format("@GRP%d\n1\nPart 7\t2  3\n0-1,2\n3\n", version));

  dos::Bytes texture = hex("10000000 02000000 10000000 0000 0000 0200 0100 ffff ffff");
  dos::storeLe16(texture, 12, static_cast<std::uint16_t>(page * 64));
  box.write(base + ".pxm", texture);
}

/// Replaces the first `from` in a file.
inline void edit(const Sandbox& box, std::string_view name, std::string_view from,
                 std::string_view to) {
  std::string text = box.read(name);
  box.write(name, text.replace(text.find(from), from.size(), to));
}

}  // namespace test

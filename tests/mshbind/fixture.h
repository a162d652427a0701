// Small model sets for the linker's tests, and a reader for what it makes of them.
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/dos/format.h"
#include "tests/support/sandbox.h"

namespace test {

/// Each member is a run of whole lines; the counts are taken from them.
struct ModelSet {
  std::string vertices = "0 0 0\n1 2 3\n-4 5 6\n7 8 -9\n10 11 12\n";
  std::string normals = "0 0 1\n0 0 1\n0 0 1\n0 0 1\n0 0 1\n1 0 0\n0 1 0\n0 0 -1\n0 -0.5 0\n";
  std::string polygons = "0 1 2 3 4 5 6 7 8\n";
  std::string materials = "0 0 F C 255 0 0\n";
  std::string textures;
  int plyVersion = 940102;
  int matVersion = 940801;
};

struct Point {
  std::uint16_t x;
  std::uint16_t y;
};

/// A texture of one unit, with a colour table of one entry if it is given a place.
inline dos::Bytes pxm(std::uint32_t flags, Point image, std::optional<Point> clut = {}) {
  dos::Bytes bytes;
  const auto appendBlock = [&](Point at) {
    dos::appendLe32(bytes, 14);
    dos::appendLe16(bytes, at.x);
    dos::appendLe16(bytes, at.y);
    dos::append(bytes, hex("0100 0100 FFFF"));
  };
  dos::appendLe32(bytes, 0x10);
  dos::appendLe32(bytes, flags);
  if (clut) appendBlock(*clut);
  appendBlock(image);
  return bytes;
}

class Mshbind : public testing::Test {
 protected:
  /// Writes NAME.msh, NAME.ply and NAME.mat.
  void writeModel(const std::string& name, const ModelSet& set = {}) const {
    const auto lines = [](const std::string& text) { return std::ranges::count(text, '\n'); };
    const std::string base = name.substr(name.rfind('/') + 1);
    box.write(name + ".msh", dos::format("@MSH940102\nPLY=%s.ply\nMAT=%s.mat\nNTEX=%d\n%s", base,
                                         base, lines(set.textures), set.textures));
    box.write(name + ".ply",
              dos::format("@PLY%d\n%d %d %d\n%s%s%s", set.plyVersion, lines(set.vertices),
                          lines(set.normals), lines(set.polygons), set.vertices, set.normals,
                          set.polygons));
    box.write(name + ".mat",
              dos::format("@MAT%d\n%d\n%s", set.matVersion, lines(set.materials), set.materials));
  }

  /// Runs the program, and takes the banner off its standard error.
  Outcome link(Command words, const Launch& launch = {}) const {
    words.insert(words.begin(), "mshbind");
    Outcome outcome = box.run(words, launch);
    outcome.err.erase(0, outcome.err.find('\n') + 1);
    return outcome;
  }

  /// The packets of a.gmf, of all its objects.
  [[nodiscard]] dos::Bytes packets() const {
    const dos::Bytes gmf = box.bytes("a.gmf");
    return {gmf.begin() + 12 + dos::loadLe32(gmf, 28), gmf.begin() + 12 + dos::loadLe32(gmf, 12)};
  }

  /// An object's first vertex in a.gmf, and its scale exponent.
  [[nodiscard]] std::array<int, 4> placed(std::size_t object) const {
    const dos::Bytes gmf = box.bytes("a.gmf");
    const std::size_t entry = 12 + 28 * object;
    const auto coordinate = [&](std::size_t axis) {
      return static_cast<std::int16_t>(
          dos::loadLe16(gmf, 12 + dos::loadLe32(gmf, entry) + 2 * axis));
    };
    return {coordinate(0), coordinate(1), coordinate(2),
            static_cast<int>(dos::loadLe32(gmf, entry + 24))};
  }

  Sandbox box;
};

}  // namespace test

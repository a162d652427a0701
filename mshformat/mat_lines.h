// The lines of a MAT file, each of which gives a material to a list of polygons:
//
//     LIST FLAG SHADING KIND [TEXTURE 4 x (U V)] [0, 1 or 4 x (R G B)]
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mshformat {

/// The count line of a MAT or GRP file. The number may be negative.
std::optional<std::int32_t> parseCountLine(std::string_view line);

namespace materialFlags {
inline constexpr std::int32_t lightOff = 0x01;
inline constexpr std::int32_t twoSided = 0x02;
inline constexpr std::int32_t translucent = 0x04;
inline constexpr std::int32_t rateMask = 0x18;  ///< How a translucent polygon is blended.
inline constexpr int rateShift = 3;
}  // namespace materialFlags

/// What a kind letter says about the numbers that follow it.
struct MaterialKind {
  char letter;
  bool textured;
  std::size_t colours;
};

/// The kind for C, G, T, D or H, and null for any other letter.
const MaterialKind* findMaterialKind(char letter);

/// A material line before its numbers are read. The texts are views into the line.
struct MaterialHead {
  std::string_view polygons;
  std::int32_t flag = 0;
  char shading = 0;  ///< 'G' is Gouraud, any other flat.
  char kind = 0;
  std::string_view numbers;  ///< The rest of the line, from its first character that is no blank.
};

/// None unless the four fields are there and something follows them.
std::optional<MaterialHead> parseMaterialHead(std::string_view line);

/// A material's texture number goes into one byte of the linker's material data, so a model's
/// materials can use its first 256 textures only.
inline constexpr std::int32_t maxTextureNumber = 255;

/// The numbers as they were written. Those that the kind lacks are 0.
struct MaterialNumbers {
  std::int32_t texture = 0;
  std::array<std::array<std::int32_t, 2>, 4> uv{};
  std::array<std::array<std::int32_t, 3>, 4> colours{};
};

/// Reads MaterialHead::numbers. None when there are fewer than the kind has.
std::optional<MaterialNumbers> parseMaterialNumbers(std::string_view text,
                                                    const MaterialKind& kind);

/// The kind's numbers, each behind one blank.
std::string formatMaterialNumbers(const MaterialNumbers& numbers, const MaterialKind& kind);

/// Exchanges what belongs to corners 1 and 2, to go with swapCorners of the polygons.
void swapCorners(MaterialNumbers& numbers);

}  // namespace mshformat

// The two words by which a packet tells the console where its texture and colour table lie in
// video memory, in each of the three layouts.
#pragma once

#include <array>
#include <cstdint>

#include "mshbind/settings.h"

namespace mshbind {

struct VramPoint {
  unsigned x = 0;  ///< In units of 16 bits.
  unsigned y = 0;
};

/// A texture page's size, in the units of VramPoint.
inline constexpr unsigned pageWidth = 64;
inline constexpr unsigned pageHeight = 256;

/// A colour table starts at a multiple of this x, and below clutAreaWidth.
inline constexpr unsigned clutAlignment = 16;
inline constexpr unsigned clutAreaWidth = 1024;

/// One layout's size, and the fields of its texture-page word.
struct Vram {
  unsigned width;
  unsigned height;
  unsigned lowerHalf;   ///< The bit for pages from y = 512 down, or 0 when there are none.
  unsigned rateShift;   ///< Of the two bits for the translucency rate.
  unsigned depthShift;  ///< Of the two bits for the pixel depth.

  /// The column comes first, and the bit for an odd row of pages right above it.
  [[nodiscard]] constexpr std::uint16_t pageWord(VramPoint image, unsigned depth) const {
    const unsigned columns = width / pageWidth;
    const unsigned row = image.y / pageHeight;
    return static_cast<std::uint16_t>(image.x / pageWidth % columns | (row & 1 ? columns : 0) |
                                      (row & 2 ? lowerHalf : 0) | depth << depthShift);
  }

  /// The number of a word's page, counted row by row.
  [[nodiscard]] constexpr unsigned pageNumber(std::uint16_t word) const {
    const unsigned pagesInTwoRows = 2 * width / pageWidth;
    return word % pagesInTwoRows + (word & lowerHalf ? pagesInTwoRows : 0);
  }

  [[nodiscard]] constexpr unsigned depth(std::uint16_t word) const {
    return word >> depthShift & 3;
  }

  [[nodiscard]] constexpr unsigned rate(std::uint16_t word) const { return word >> rateShift & 3; }

  static constexpr std::uint16_t clutWord(VramPoint clut) {
    return static_cast<std::uint16_t>(clut.y << 6 | (clut.x / clutAlignment & 63));
  }

  [[nodiscard]] constexpr VramPoint clutPosition(std::uint16_t word) const {
    return {(word & 63U) * clutAlignment, (word >> 6U) % height};
  }
};

constexpr Vram vramOf(VramLayout layout) {
  constexpr std::array<Vram, 3> layouts{{
      {.width = 1024, .height = 512, .lowerHalf = 0, .rateShift = 5, .depthShift = 7},
      {.width = 2048, .height = 1024, .lowerHalf = 0x040, .rateShift = 7, .depthShift = 9},
      {.width = 1024, .height = 1024, .lowerHalf = 0x800, .rateShift = 5, .depthShift = 7},
  }};
  return layouts[static_cast<std::size_t>(layout)];
}

}  // namespace mshbind

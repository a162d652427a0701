// The one form in which a row of pixels passes from a reader to a writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace codecs {

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Color&) const = default;
};

inline constexpr int noIndex = -1;

struct Pixel {
  Color color;
  std::int16_t index = noIndex;  ///< In the palette of the picture that it was read from.
};

struct PixelRow {
  static constexpr int noDepth = -1;

  explicit PixelRow(int count) : pixels(static_cast<std::size_t>(std::max(count, 0))) {}

  [[nodiscard]] int Count() const { return static_cast<int>(pixels.size()); }

  /// Makes every pixel black, without an index.
  void Clear() {
    std::fill(pixels.begin(), pixels.end(), Pixel{});
    sourceDepth = noDepth;
  }

  void SetPixel(int x, Color color, int index = noIndex) {
    pixels[x] = {color, static_cast<std::int16_t>(index)};
  }

  std::vector<Pixel> pixels;
  int sourceDepth = noDepth;  ///< Of the picture that the row was read from.
};

}  // namespace codecs

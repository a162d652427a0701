/*
 * Converts rows between pixels and stored bytes, as palette indices or as three bytes a pixel. The
 * number of pixels in the span sets how much is converted, so the bytes must be enough for them.
 */
#include "pxmedit/codecs/row_coding.h"

#include <algorithm>

namespace codecs {

void decodeIndexed(dos::ByteView bytes, int depth, BitOrder order, const ColorTable& palette,
                   std::span<Pixel> pixels) {
  for (std::size_t x = 0; x < pixels.size(); ++x) {
    const int index = loadIndex(bytes, x, depth, order);
    // An index that the palette lacks shows as black but is still kept in the pixel.
    pixels[x] = {palette.GetColor(index).value_or(Color{}), static_cast<std::int16_t>(index)};
  }
}

void encodeIndexed(std::span<const Pixel> pixels, IndexCoding coding, ColorTable& palette,
                   dos::ByteSpan bytes) {
  // Needed because the indices are ORed in below. At 4 bits, pixel 3 goes into byte 1, shifted by
  // 0 with highFirst and by 4 with lowFirst.
  std::fill(bytes.begin(), bytes.end(), 0);
  const int mask = (1 << coding.depth) - 1;
  for (std::size_t x = 0; x < pixels.size(); ++x) {
    const Pixel& pixel = pixels[x];
    const int index =
        coding.keepIndices && pixel.index != noIndex ? pixel.index : palette.IndexFor(pixel.color);
    bytes[x * coding.depth / 8] |=
        static_cast<std::uint8_t>((index & mask) << indexShift(x, coding.depth, coding.order));
  }
}

void decodeTriples(dos::ByteView bytes, ChannelOrder order, std::span<Pixel> pixels) {
  // Red and blue swap ends, at 0 and 2 or the reverse; green stays in the middle.
  const std::size_t red = order == ChannelOrder::rgb ? 0 : 2;
  for (std::size_t x = 0; x < pixels.size(); ++x) {
    pixels[x].color = {bytes[3 * x + red], bytes[3 * x + 1], bytes[3 * x + 2 - red]};
  }
}

void encodeTriples(std::span<const Pixel> pixels, ChannelOrder order, dos::ByteSpan bytes) {
  const std::size_t red = order == ChannelOrder::rgb ? 0 : 2;
  for (std::size_t x = 0; x < pixels.size(); ++x) {
    const Color color = pixels[x].color;
    bytes[3 * x + red] = color.red;
    bytes[3 * x + 1] = color.green;
    bytes[3 * x + 2 - red] = color.blue;
  }
}

}  // namespace codecs

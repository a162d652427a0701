// The ways of laying pixels into bytes that more than one format uses.
#pragma once

#include <cstdint>
#include <span>

#include "platform/dos/byte_order.h"
#include "pxmedit/codecs/color_table.h"

namespace codecs {

/// Where in a byte the leftmost of its pixels lies.
enum class BitOrder { highFirst, lowFirst };
enum class ChannelOrder { rgb, bgr };

/// The bytes of `width` pixels, filled up to a multiple of `unit`.
constexpr std::uint64_t rowSize(int width, int depth, int unit) {
  const std::uint64_t unitBits = 8ULL * unit;
  return (static_cast<std::uint64_t>(width) * depth + unitBits - 1) / unitBits * unit;
}

/// How far up its byte the index of pixel `x` is shifted, at 1, 2, 4 or 8 bits.
constexpr int indexShift(std::size_t x, int depth, BitOrder order) {
  const int bit = static_cast<int>(x * depth % 8);
  return order == BitOrder::lowFirst ? bit : 8 - depth - bit;
}

constexpr int loadIndex(dos::ByteView bytes, std::size_t x, int depth, BitOrder order) {
  return bytes[x * depth / 8] >> indexShift(x, depth, order) & ((1 << depth) - 1);
}

/// Five bits a channel; the order names the channels from the lowest bits up.
constexpr std::uint16_t toWord(Color color, ChannelOrder order) {
  const int low = order == ChannelOrder::rgb ? color.red : color.blue;
  const int high = order == ChannelOrder::rgb ? color.blue : color.red;
  return static_cast<std::uint16_t>(low >> 3 | (color.green >> 3) << 5 | (high >> 3) << 10);
}

constexpr Color fromWord(std::uint16_t word, ChannelOrder order) {
  const auto channel = [word](int shift) { return static_cast<std::uint8_t>(word >> shift << 3); };
  if (order == ChannelOrder::rgb) return {channel(0), channel(5), channel(10)};
  return {channel(10), channel(5), channel(0)};
}

inline std::span<Pixel> firstPixels(PixelRow& row, int count) {
  return std::span(row.pixels).first(count);
}

inline std::span<const Pixel> firstPixels(const PixelRow& row, int count) {
  return std::span(row.pixels).first(count);
}

void decodeIndexed(dos::ByteView bytes, int depth, BitOrder order, const ColorTable& palette,
                   std::span<Pixel> pixels);

struct IndexCoding {
  int depth;
  BitOrder order;
  /// Whether a pixel's own index, if it has one, is good for the palette.
  bool keepIndices;
};

/// Zeroes what is left of `bytes`.
void encodeIndexed(std::span<const Pixel> pixels, IndexCoding coding, ColorTable& palette,
                   dos::ByteSpan bytes);

void decodeTriples(dos::ByteView bytes, ChannelOrder order, std::span<Pixel> pixels);
void encodeTriples(std::span<const Pixel> pixels, ChannelOrder order, dos::ByteSpan bytes);

}  // namespace codecs

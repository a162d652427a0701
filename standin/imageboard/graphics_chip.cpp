/*
 * Runs command words against a video memory of 16-bit units and turns part of that memory into a
 * picture. Drawing words gather in command_ until lengthOf says the command is whole, then execute
 * runs it; loadImage makes the words after it pixels until its rectangle is full. Control words
 * set the display or drop the work in progress. Drawing depends on the page, clip corners and
 * offset that earlier commands left in registers_.
 */
#include "standin/imageboard/graphics_chip.h"

#include <algorithm>
#include <array>
#include <optional>

namespace imageboard {
namespace {

using isa::kelvar::memoryHeight;
using isa::kelvar::memoryWidth;

enum DataCommand : std::uint32_t {
  flatQuad = 0x28,
  sprite = 0x64,
  rawSprite = 0x65,
  moveImage = 0x80,
  loadImage = 0xA0,
  drawMode = 0xE1,
  clipFirst = 0xE3,
  clipLast = 0xE4,
  drawOffset = 0xE5,
};

enum ControlCommand : std::uint32_t {
  reset = 0x00,
  commandReset = 0x01,
  displayOff = 0x03,
  displayOrigin = 0x05,
  displayMode = 0x08,
};

constexpr std::array displayWidths{256, 320, 512, 640};
constexpr std::uint32_t tallModeBit = 0x04;
constexpr std::uint32_t trueColorModeBit = 0x10;

constexpr int field(std::uint32_t word, int shift, int bits) {
  return static_cast<int>(word >> shift & ((1U << bits) - 1));
}

// Flipping the sign bit and then subtracting it extends the sign: with 11 bits, 0x7FF becomes 1023
// - 1024 = -1.
constexpr int signedField(std::uint32_t word, int shift, int bits) {
  const int sign = 1 << (bits - 1);
  return (field(word, shift, bits) ^ sign) - sign;
}

// Counts the first word too. For loadImage the pixels are left out, since load_ keeps track of
// them.
std::size_t lengthOf(std::uint32_t firstWord) {
  switch (firstWord >> 24) {
    case flatQuad:
      return 5;
    case sprite:
    case rawSprite:
    case moveImage:
      return 4;
    case loadImage:
      return 3;
    default:
      return 1;
  }
}

}  // namespace

// The masks wrap negative coordinates as well, so x = -1 is the last column. This holds only while
// width and height are powers of two.
std::size_t GraphicsChip::indexOf(int x, int y) {
  return (y & (memoryHeight - 1)) * memoryWidth + (x & (memoryWidth - 1));
}

GraphicsChip::Point GraphicsChip::signedPoint(std::uint32_t word) {
  return {signedField(word, 0, 16), signedField(word, 16, 16)};
}

GraphicsChip::Point GraphicsChip::sizeOf(std::uint32_t word) {
  return {std::min(field(word, 0, 16), memoryWidth), std::min(field(word, 16, 16), memoryHeight)};
}

GraphicsChip::Point GraphicsChip::memoryPoint(std::uint32_t word) {
  return {field(word, 0, 10), field(word, 10, 9)};
}

void GraphicsChip::data(std::uint32_t word) {
  ++revision_;
  if (loading()) {
    loadPixel(static_cast<std::uint16_t>(word));
    // Two pixels share a word, low half first. With an odd count the last high half is padding: a
    // 3 by 1 rectangle takes two words and ignores the end of the second.
    if (loading()) loadPixel(static_cast<std::uint16_t>(word >> 16));
    return;
  }
  command_.push_back(word);
  if (command_.size() < lengthOf(command_.front())) return;
  execute();
  command_.clear();
}

void GraphicsChip::control(std::uint32_t word) {
  ++revision_;
  switch (word >> 24) {
    case reset:
      registers_ = {};
      [[fallthrough]];
    case commandReset:
      command_.clear();
      load_ = {};
      break;
    case displayOff:
      registers_.displayOn = (word & 1) == 0;
      break;
    case displayOrigin:
      registers_.displayOrigin = memoryPoint(word);
      break;
    case displayMode:
      registers_.displayMode = word;
      break;
    default:  // the horizontal range only places the picture on a tube
      break;
  }
}

void GraphicsChip::execute() {
  const std::uint32_t first = command_.front();
  switch (first >> 24) {
    case flatQuad:
      return drawFlatQuad();
    case sprite:
    case rawSprite:
      return drawSprite();
    case moveImage:
      return moveRectangle();
    case loadImage:
      // Only notes the rectangle. A width or height of 0 leaves nothing to load, so the next word
      // is a command again.
      load_ = {signedPoint(command_[1]), sizeOf(command_[2])};
      break;
    case drawMode:
      registers_.texturePage = first;
      break;
    case clipFirst:
      // Both clip corners belong to the drawable area. After a reset both are 0, 0, which leaves a
      // single pixel.
      registers_.clipFirst = memoryPoint(first);
      break;
    case clipLast:
      registers_.clipLast = memoryPoint(first);
      break;
    case drawOffset:
      registers_.offset = {signedField(first, 0, 11), signedField(first, 11, 11)};
      break;
    default:
      break;
  }
}

void GraphicsChip::loadPixel(std::uint16_t pixel) {
  // Rows fill from left to right: at width 3, index 4 is one right and one down. The caller checks
  // loading() first, so the width is not 0.
  const int index = load_.done++;
  memory_[indexOf(load_.origin.x + index % load_.size.x, load_.origin.y + index / load_.size.x)] =
      pixel;
}

void GraphicsChip::moveRectangle() {
  const Point from = signedPoint(command_[1]);
  const Point to = signedPoint(command_[2]);
  const Point size = sizeOf(command_[3]);
  const std::vector<std::uint16_t> before = memory_;  // the two rectangles may overlap
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      memory_[indexOf(to.x + x, to.y + y)] = before[indexOf(from.x + x, from.y + y)];
    }
  }
}

/// Offsets and clips a rectangle. `shade` gives a pixel by its place in the rectangle, or none.
template <typename Shader>
void GraphicsChip::fill(Point corner, Point size, Shader shade) {
  // Stays unclipped, as shade counts from here: with left = -5 and clipping at 0, the first column
  // drawn asks for x = 5.
  const int left = corner.x + registers_.offset.x;
  const int top = corner.y + registers_.offset.y;
  const int right = std::min(left + size.x - 1, registers_.clipLast.x);
  const int bottom = std::min(top + size.y - 1, registers_.clipLast.y);
  for (int y = std::max(top, registers_.clipFirst.y); y <= bottom; ++y) {
    for (int x = std::max(left, registers_.clipFirst.x); x <= right; ++x) {
      if (const auto pixel = shade(x - left, y - top)) memory_[indexOf(x, y)] = *pixel;
    }
  }
}

// Takes the first and last vertex as opposite corners, with the last column and row left out. Each
// 8-bit channel keeps its upper 5 bits: a red of 0x80 becomes 16.
void GraphicsChip::drawFlatQuad() {
  const std::uint32_t rgb = command_[0];
  const auto color = static_cast<std::uint16_t>(field(rgb, 3, 5) | field(rgb, 11, 5) << 5 |
                                                field(rgb, 19, 5) << 10);
  const Point first = signedPoint(command_[1]);
  const Point last = signedPoint(command_[4]);
  fill(first, {last.x - first.x, last.y - first.y},
       [color](int /*x*/, int /*y*/) { return std::optional(color); });
}

void GraphicsChip::drawSprite() {
  const std::uint32_t page = registers_.texturePage;
  const Point pageOrigin{field(page, 0, 4) * 64, field(page, 4, 1) * 256};
  const int bits = field(page, 7, 2) == 0 ? 4 : 8;
  const int perUnit = 16 / bits;
  const Point start{field(command_[2], 0, 8), field(command_[2], 8, 8)};
  const Point clut{field(command_[2], 16, 6) * 16, field(command_[2], 22, 9)};

  fill(signedPoint(command_[1]), sizeOf(command_[3]), [&](int x, int y) {
    const int u = (start.x + x) % 256;
    const int v = (start.y + y) % 256;
    // With 4 bits a unit holds four indices, lowest bits first: u = 6 reads the second unit and
    // shifts by 6 % 4 * 4 = 8.
    const std::uint16_t indices = unit(pageOrigin.x + u / perUnit, pageOrigin.y + v);
    const std::uint16_t color = unit(clut.x + field(indices, u % perUnit * bits, bits), clut.y);
    // A CLUT entry of 0 is transparent and leaves the memory as it was.
    return color == 0 ? std::nullopt : std::optional(color);
  });
}

std::uint32_t GraphicsChip::screenPixel(int x, int y) const {
  const Point origin = registers_.displayOrigin;
  const bool trueColor = (registers_.displayMode & trueColorModeBit) != 0;
  std::uint32_t pixel = 0;
  for (int channel = 0; channel < 3; ++channel) {
    // In true colour a pixel is three bytes and may straddle units: x = 1 takes bytes 3 to 5, the
    // high half of unit 1 and both halves of unit 2.
    const int byte = 3 * x + channel;
    const int level = trueColor ? field(unit(origin.x + byte / 2, origin.y + y), byte % 2 * 8, 8)
                                : field(unit(origin.x + x, origin.y + y), channel * 5, 5) << 3;
    pixel = pixel << 8 | level;
  }
  return pixel;
}

Picture GraphicsChip::screen() const {
  const std::uint32_t mode = registers_.displayMode;
  Picture picture{displayWidths[mode % 4], (mode & tallModeBit) != 0 ? 480 : 240};
  picture.pixels.reserve(picture.width * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels.push_back(registers_.displayOn ? screenPixel(x, y) : 0);
    }
  }
  return picture;
}

}  // namespace imageboard

// The console's graphics processor in software, as far as pxmedit's view uses it: loading and
// moving rectangles, upright flat quadrangles, sprites through a CLUT, and the display.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/isa/kelvar.h"

namespace imageboard {

/// What a monitor would show. Pixels are 0xRRGGBB, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

class GraphicsChip {
 public:
  /// Takes the next word of a drawing or transfer command. Unknown commands are single words.
  void data(std::uint32_t word);
  void control(std::uint32_t word);

  [[nodiscard]] Picture screen() const;

  /// Changes whenever the screen may have changed.
  [[nodiscard]] std::uint64_t revision() const { return revision_; }

  /// A unit of video memory. Both coordinates wrap around.
  [[nodiscard]] std::uint16_t unit(int x, int y) const { return memory_[indexOf(x, y)]; }

 private:
  struct Point {
    int x = 0;
    int y = 0;
  };

  /// All that a reset clears; the memory stays.
  struct Registers {
    Point clipFirst;
    Point clipLast;
    Point offset;
    std::uint32_t texturePage = 0;
    Point displayOrigin;
    std::uint32_t displayMode = 0;
    bool displayOn = false;
  };

  /// A rectangle whose pixels are still arriving.
  struct Load {
    Point origin;
    Point size;
    int done = 0;
  };

  static std::size_t indexOf(int x, int y);
  static Point signedPoint(std::uint32_t word);
  static Point sizeOf(std::uint32_t word);
  static Point memoryPoint(std::uint32_t word);

  [[nodiscard]] bool loading() const { return load_.done < load_.size.x * load_.size.y; }
  void loadPixel(std::uint16_t pixel);
  void execute();
  void moveRectangle();
  void drawFlatQuad();
  void drawSprite();
  template <typename Shader>
  void fill(Point corner, Point size, Shader shade);
  [[nodiscard]] std::uint32_t screenPixel(int x, int y) const;

  std::vector<std::uint16_t> memory_ =
      std::vector<std::uint16_t>(isa::kelvar::memoryWidth * isa::kelvar::memoryHeight);
  Registers registers_;
  std::vector<std::uint32_t> command_;  // the words so far of the command in progress
  Load load_;
  std::uint64_t revision_ = 0;
};

}  // namespace imageboard

/*
 * Puts a texture into the board's video memory and aims the display at it. The constructor resets
 * the board, clears the memory, chooses a screen and uploads the data, in that order. A texture of
 * direct colour is displayed where it was uploaded, whereas an indexed one is drawn by sprites at
 * the memory's top left corner. display_ and draw_ are local copies of the board's state, so a
 * change to them takes effect only when it is sent.
 */
#include "pxmedit/boardview/texture_view.h"

#include <algorithm>

namespace boardview {
namespace {

using isa::kelvar::memoryHeight;
using isa::kelvar::memoryWidth;
using rastkit::pack;

constexpr int largestResolution = resolutions.size() - 1;
constexpr Resolution largestScreen = resolutions[largestResolution];
constexpr int interlacedModes = 4;  // what these add to a display mode
constexpr int trueColorModes = 12;
constexpr rastkit::Word narrowRangeControl = 0x06C40240;
constexpr rastkit::Word wideRangeControl = 0x06C60260;
constexpr std::uint8_t clearGrey = 170;
constexpr int pageSize = 256;  // in pixels, both ways
constexpr int wordsAfterUpload = 16;

/// Brings a coordinate into 0 to `size`; the board takes `size` itself for 0.
int wrapped(int value, int size) {
  // With a size of 1024, -100 becomes 924 and 1100 becomes 76, while 1024 stays.
  if (value < 0) value += (size - 1 - value) / size * size;
  if (value > size) value -= (value - 1) / size * size;
  return value;
}

// At an edge the value stays as it is. `size` itself, which wrapped() can leave, may go down but
// not up.
int stepped(int value, int step, int size) {
  return (step > 0 && value < size - 1) || (step < 0 && value > 0) ? value + step : value;
}

}  // namespace

TextureView::TextureView(rastkit::BoardPorts& ports, Texture texture, const Placement& placement)
    : ports_(ports), graphics_(ports), texture_(std::move(texture)), placement_(placement) {
  if (clutIndex() < 0 || clutIndex() >= clutCount()) placement_.clutIndex = 0;
  // An indexed texture is drawn at the top left, so its indices have to lie beside the screen.
  if (texture_.isIndexed()) {
    placement_.imageOrigin.x = std::max(placement_.imageOrigin.x, largestScreen.width);
  }

  graphics_.ResetBoard(0);
  graphics_.EnableDisplay(true);
  rastkit::InitDrawState(draw_, 0, 0, largestScreen.width, largestScreen.height);
  // Drawing may reach the memory's last cell, because ClearArea() below covers all of it.
  draw_.clipLast = {memoryWidth - 1, memoryHeight - 1};
  graphics_.InitDisplayState(display_, 0, 0, largestScreen.width, largestScreen.height);
  graphics_.SendDrawState(draw_);
  graphics_.SendDisplayState(display_);
  ClearArea(0, 0, memoryWidth, memoryHeight);

  chooseScreenMode(largestResolution, true);
  graphics_.SendDrawState(draw_);
  graphics_.SendDisplayState(display_);

  // The uploads follow ClearArea(), which would paint over them. The drawing comes last because it
  // reads both blocks from video memory.
  if (texture_.isIndexed()) upload(placement_.paletteOrigin, texture_.cluts);
  upload(placement_.imageOrigin, texture_.image);
  if (texture_.isIndexed()) DrawIndexedTexture();
}

void TextureView::upload(rastkit::VramPoint origin, const Block& block) {
  graphics_.LoadImage({origin.x, origin.y, block.width, block.height}, block.units);
  for (int i = 0; i < wordsAfterUpload; ++i) ports_.WriteDataPort(0);
}

void TextureView::ApplyScreenMode(int resolution, bool interlace) {
  chooseScreenMode(resolution, interlace);
  graphics_.SendDisplayState(display_);
}

void TextureView::chooseScreenMode(int resolution, bool interlace) {
  interlace_ = interlace;
  // Without interlace, index 7 (640x480) becomes 3 (640x240). CentreDisplay() reads resolution_,
  // so this has to come first.
  resolution_ = interlace ? resolution : resolution % firstTallResolution;
  CentreDisplay();
  // 640x480 with interlace gives 7 + 4 = 11, and 23 for a 24-bit texture.
  display_.mode =
      resolution_ + (interlace ? interlacedModes : 0) + (texture_.depth == 24 ? trueColorModes : 0);
  const bool wide = resolutions.at(resolution_).width >= 512;
  ports_.WriteControlPort(wide ? wideRangeControl : narrowRangeControl);
}

void TextureView::moveDisplay(int dx, int dy) {
  display_.origin = {stepped(display_.origin.x, dx, memoryWidth),
                     stepped(display_.origin.y, dy, memoryHeight)};
  graphics_.SendDisplayState(display_);
}

void TextureView::selectClut(int index) {
  // The dialog passes the current index plus a step unchecked, so both ends of the range are
  // caught here.
  if (index < 0 || index >= clutCount()) return;
  placement_.clutIndex = index;
  ClearArea(0, 0, texture_.width, texture_.height);
  DrawIndexedTexture();
}

void TextureView::CentreDisplay() {
  const Resolution screen = resolutions.at(resolution_);
  const auto base = texture_.isIndexed() ? rastkit::VramPoint{} : placement_.imageOrigin;
  // Negative when the texture is wider than the screen. An indexed texture of 256 pixels on a
  // screen of 640 has a margin of 192, so x is -192, and the screen starts near the memory's right
  // edge and runs on from its left.
  const int margin = (screen.width - texture_.width) / 2;
  int x = base.x - margin;
  // For an origin of 640 and a margin of 160, 640 - 240 = 400 is rounded down to 396, and the
  // remainder 640 % 3 = 1 takes off 2 more, which gives 394. That lies 246 units, or 164 whole
  // pixels, before the texture.
  if (texture_.depth == 24) {
    // Two pixels take three units, and the screen has to begin on one of the texture's pixels.
    x = (base.x - margin * 3 / 2) / 6 * 6 - base.x % 3 * 2;
  }
  const int y = base.y - (screen.height - texture_.height) / 2;
  display_.origin = {wrapped(x, memoryWidth), wrapped(y, memoryHeight)};
}

// In quarters, because the chip draws no primitive as large as its whole memory.
void TextureView::ClearArea(int x, int y, int width, int height) {
  const std::array columns{x, x + width / 2, x + width};
  const std::array rows{y, y + height / 2, y + height};
  std::array<rastkit::Link, 1> table;
  std::array<rastkit::Prim, 4> quarters;
  rastkit::ClearOrderTable(table);
  for (std::size_t i = 0; i < quarters.size(); ++i) {
    rastkit::InitFlatQuad(quarters[i]);
    quarters[i].setColor(clearGrey, clearGrey, clearGrey);
    rastkit::SetQuadEdges(quarters[i], columns[i % 2], rows[i / 2], columns[i % 2 + 1],
                          rows[i / 2 + 1]);
    rastkit::LinkPrim(table[0], quarters[i]);
  }
  graphics_.DrawOrderTable(table);
}

// One sprite for each piece of the texture that lies within one texture page.
void TextureView::DrawIndexedTexture() {
  // At 4 bits a unit holds 4 pixels and a page spans 64 units; at 8 bits it is 2 pixels and 128
  // units.
  const int pixelsPerUnit = 16 / texture_.depth;
  const int pageUnits = pageSize / pixelsPerUnit;
  const rastkit::VramPoint origin = placement_.imageOrigin;
  const int clut =
      graphics_.GetClut(placement_.paletteOrigin.x, placement_.paletteOrigin.y + clutIndex());
  const int width = std::min(texture_.width, memoryWidth);
  const int height = std::min(texture_.height, memoryHeight);

  rastkit::Prim sprite;
  rastkit::InitSprite(sprite);
  rastkit::SetPrimRawTexture(sprite, true);
  for (int y = 0, bandHeight = 0; y < height; y += bandHeight) {
    const int v = (origin.y + y) % pageSize;
    bandHeight = std::min(pageSize - v, height - y);
    for (int x = 0, pieceWidth = 0; x < width; x += pieceWidth) {
      const int unit = origin.x + x / pixelsPerUnit;
      const int u = unit % pageUnits * pixelsPerUnit;
      // A piece ends at its page's right edge. At 4 bits and an origin of 650, the first unit lies
      // 10 units into its page, so u is 40 and the piece 216 wide; the next starts at unit 704,
      // where u is 0.
      pieceWidth = std::min(pageSize - u, width - x);

      draw_.texturePage = graphics_.GetTPage(texture_.depth == 8 ? 1 : 0, 0,
                                             unit - unit % pageUnits, origin.y + y - v);
      // The texture page is part of the drawing state, so it has to be sent before the sprite that
      // reads from it.
      graphics_.SendDrawState(draw_);
      sprite.words[1] = pack(x, y);
      sprite.words[2] = pack(u | v << 8, clut);
      sprite.words[3] = pack(pieceWidth, bandHeight);
      std::array<rastkit::Link, 1> table;
      rastkit::ClearOrderTable(table);
      rastkit::LinkPrim(table[0], sprite);
      graphics_.DrawOrderTable(table);
    }
  }
  graphics_.DrawSync(0);
}

}  // namespace boardview

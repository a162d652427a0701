// Shows one texture on the image board as the console would: loads it into video memory, draws it
// through its CLUT if it has one, and points the display at it. It knows no window.
#pragma once

#include "pxmedit/boardview/texture.h"
#include "pxmedit/rastkit/graphics.h"

namespace boardview {

struct Resolution {
  int width;
  int height;
};

/// The console's screen sizes. Those of 480 lines need interlace.
inline constexpr std::array<Resolution, 8> resolutions{{{256, 240},
                                                        {320, 240},
                                                        {512, 240},
                                                        {640, 240},
                                                        {256, 480},
                                                        {320, 480},
                                                        {512, 480},
                                                        {640, 480}}};
inline constexpr int firstTallResolution = 4;

/// Where the settings form wants the texture, and which of its CLUTs.
struct Placement {
  rastkit::VramPoint imageOrigin;
  rastkit::VramPoint paletteOrigin;
  int clutIndex = 0;
};

class TextureView {
 public:
  /// Resets the board and shows the texture in the middle of the largest screen.
  TextureView(rastkit::BoardPorts& ports, Texture texture, const Placement& placement);

  /// Changes the screen and centres it again. Without interlace the height falls to 240.
  void ApplyScreenMode(int resolution, bool interlace);

  /// Moves the display's origin by one step, unless that leaves the video memory.
  void moveDisplay(int dx, int dy);

  /// Draws the texture through another CLUT, if it has one of that index.
  void selectClut(int index);

  [[nodiscard]] int resolution() const { return resolution_; }
  [[nodiscard]] bool interlace() const { return interlace_; }
  [[nodiscard]] rastkit::VramPoint displayOrigin() const { return display_.origin; }
  [[nodiscard]] int clutIndex() const { return placement_.clutIndex; }
  [[nodiscard]] int clutCount() const { return texture_.clutCount; }

 private:
  void upload(rastkit::VramPoint origin, const Block& block);
  void chooseScreenMode(int resolution, bool interlace);
  void CentreDisplay();
  void ClearArea(int x, int y, int width, int height);
  void DrawIndexedTexture();

  rastkit::BoardPorts& ports_;
  rastkit::Graphics graphics_;
  Texture texture_;
  Placement placement_;
  rastkit::DisplayState display_;
  rastkit::DrawState draw_;
  int resolution_ = 0;
  bool interlace_ = false;
};

}  // namespace boardview

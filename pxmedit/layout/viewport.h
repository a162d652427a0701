// The part of the map that a window shows: its zoom, its scroll position, and the way between
// units of video memory and pixels.
#pragma once

#include "pxmedit/layout/layout_map.h"

namespace layout {

struct Zoom {
  int numerator = 1;
  int denominator = 1;

  [[nodiscard]] constexpr int toPixels(int units) const { return units * numerator / denominator; }
  [[nodiscard]] constexpr int toUnits(int pixels) const { return pixels * denominator / numerator; }
};

class Viewport {
 public:
  /// Where a rectangle of the map lies in the window. It is at least one pixel each way.
  [[nodiscard]] Rect ScaleRect(const Rect& units) const;
  [[nodiscard]] Point ToUnits(Point distance) const;

  /// Zooming in brings the top left corner of the selection to that of the window.
  void SetZoom(Zoom zoom, const LayoutMap& map);
  void Resize(int width, int height);
  void ScrollTo(Point position);

  [[nodiscard]] Point scroll() const { return m_scroll; }
  [[nodiscard]] Point scrollMaximum() const;

 private:
  Zoom m_zoom;
  Point m_scroll;
  Point m_size;
};

}  // namespace layout

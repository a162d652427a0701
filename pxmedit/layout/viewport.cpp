/*
 * Turns map units into window pixels and back, and keeps the scroll position within the map. The
 * scroll position is set in ScrollTo alone, which limits it by the zoom and the window size.
 * SetZoom and Resize therefore store their new value first and scroll afterwards.
 */
#include "pxmedit/layout/viewport.h"

#include <algorithm>
#include <optional>

namespace layout {
namespace {

std::optional<Point> selectionCorner(const LayoutMap& map) {
  std::optional<Point> corner;
  for (const LayoutItem& item : map.items()) {
    if (!item.selected) continue;
    const Point least = corner.value_or(Point{videoMemory.right, videoMemory.bottom});
    // The two minimums may come from different items: (10, 50) and (40, 20) give (10, 20).
    corner = {std::min(least.x, item.position.x), std::min(least.y, item.position.y)};
  }
  return corner;
}

}  // namespace

Rect Viewport::ScaleRect(const Rect& units) const {
  const int left = m_zoom.toPixels(units.left);
  const int top = m_zoom.toPixels(units.top);
  // At zoom 1/4, units 4 to 6 both round down to pixel 1, so the far edge is pushed to 2.
  const Rect pixels{left, top, std::max(m_zoom.toPixels(units.right), left + 1),
                    std::max(m_zoom.toPixels(units.bottom), top + 1)};
  return pixels.moved(Point{} - m_scroll);
}

Point Viewport::ToUnits(Point distance) const {
  return {m_zoom.toUnits(distance.x), m_zoom.toUnits(distance.y)};
}

void Viewport::SetZoom(Zoom zoom, const LayoutMap& map) {
  // New zoom over old, so it must be taken before m_zoom changes. From 1/2 to 2/1 it is 4/1, and a
  // scroll of 100 becomes 400.
  const Zoom change{zoom.numerator * m_zoom.denominator, zoom.denominator * m_zoom.numerator};
  const std::optional<Point> corner = selectionCorner(map);
  m_zoom = zoom;
  if (corner && change.numerator > change.denominator) {
    ScrollTo({zoom.toPixels(corner->x), zoom.toPixels(corner->y)});
  } else {
    ScrollTo({change.toPixels(m_scroll.x), change.toPixels(m_scroll.y)});
  }
}

void Viewport::Resize(int width, int height) {
  m_size = {width, height};
  ScrollTo(m_scroll);
}

void Viewport::ScrollTo(Point position) {
  const Point maximum = scrollMaximum();
  m_scroll = {std::clamp(position.x, 0, maximum.x), std::clamp(position.y, 0, maximum.y)};
}

Point Viewport::scrollMaximum() const {
  // Never below 0, even when the window is larger than the map, because std::clamp needs a maximum
  // that is not less than its minimum.
  return {std::max(m_zoom.toPixels(videoMemory.right) - m_size.x, 0),
          std::max(m_zoom.toPixels(videoMemory.bottom) - m_size.y, 0)};
}

}  // namespace layout

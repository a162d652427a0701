/*
 * Works out new positions for map items and moves them there. SnapPosition only computes: it
 * aligns x or y to a page grid, or takes it from the nearest corner of another item, and leaves a
 * coordinate that the mode does not name. SnapItem applies the result. The two sorting functions
 * move items one after another, so each move affects where the next item goes.
 */
#include "pxmedit/layout/snapping.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace layout {
namespace {

/// The start of the page that holds `value`, on a grid that runs from `first` to `end`.
int pageStart(int value, int first, int end, int pageSize) {
  // Held to the start of the last page first. With first 320, end 1024 and pages of 64, 1010
  // becomes 960, and 400 goes back by 80 % 64 = 16 to 384.
  const int inside = std::clamp(value, first, end - pageSize);
  return inside - (inside - first) % pageSize;
}

/// Of two corners at the same distance, the one met first.
Point nearestCorner(const LayoutMap& map, const LayoutItem& placed, Point from) {
  Point nearest = from;
  std::int64_t shortest = std::numeric_limits<std::int64_t>::max();
  for (const LayoutItem& item : map.items()) {
    // Compared by address, so `placed` must be the map's own item: the corner of a copy would win
    // at distance 0.
    if (&item == &placed) continue;
    const auto [left, top, right, bottom] = item.rect();
    for (const Point corner :
         {Point{left, top}, Point{right, top}, Point{left, bottom}, Point{right, bottom}}) {
      const auto [dx, dy] = corner - from;
      const std::int64_t distance = std::int64_t{dx} * dx + std::int64_t{dy} * dy;
      if (distance < shortest) {
        shortest = distance;
        nearest = corner;
      }
    }
  }
  return nearest;
}

}  // namespace

Point SnapPosition(const LayoutMap& map, const LayoutItem& item, SnapMode mode) {
  using enum SnapMode;
  Point at = item.position;
  if (mode == pageXY || mode == pageX) {
    at.x = pageStart(at.x, map.resolution().width, videoMemory.right, pageWidth);
  }
  if (mode == pageXY || mode == pageY) at.y = pageStart(at.y, 0, videoMemory.bottom, pageHeight);
  if (mode == magnetXY || mode == magnetX) at.x = nearestCorner(map, item, at).x;
  if (mode == magnetXY || mode == magnetY) at.y = nearestCorner(map, item, at).y;
  return at;
}

void SnapItem(const LayoutMap& map, LayoutItem& item, SnapMode mode) {
  item.MoveTo(SnapPosition(map, item, mode));
}

void RearrangeTextures(LayoutMap& map) {
  for (LayoutItem& item : map.draggable()) {
    if (item.kind == ItemKind::texture) SnapItem(map, item, SnapMode::magnetXY);
  }
}

void RearrangePalettes(LayoutMap& map) {
  int line = map.displayArea().bottom;
  for (LayoutItem& item : map.draggable()) {
    if (item.kind != ItemKind::clut) continue;
    item.MoveTo({0, line});
    // Taken after the move, so that the next palette starts where this one ends.
    line = item.rect().bottom;
  }
}

}  // namespace layout

/*
 * Decides what a press selects and what a drag moves. A drag is measured in pixels from the press,
 * and the map changes only in Drop, which converts the distance to units.
 */
#include "pxmedit/layout/mouse.h"

#include <algorithm>
#include <cstdlib>

namespace layout {
namespace {

constexpr int dragThreshold = 4;

}  // namespace

bool selectAt(LayoutMap& map, const Viewport& view, Point point, bool extend) {
  const auto firstHit = [&](bool selected) -> LayoutItem* {
    // Where items overlap, the first in the map's order is hit.
    for (LayoutItem& item : map.draggable()) {
      if (item.selected == selected && view.ScaleRect(item.rect()).contains(point)) return &item;
    }
    return nullptr;
  };

  LayoutItem* const held = firstHit(true);
  if (!extend) {
    if (held != nullptr) return true;  // so that several items can be dragged together
    for (LayoutItem& item : map.draggable()) item.selected = false;
  } else if (held != nullptr) {
    held->selected = false;
  }
  LayoutItem* const taken = firstHit(false);
  if (taken != nullptr) taken->selected = true;
  return taken != nullptr;
}

void Drag::MoveTo(Point point) {
  const Point offset = point - m_press;
  // Once running, a drag stays so: after a move of 4 pixels, going back to the start does not turn
  // it into a click again. A move of 3 pixels leaves the offset at zero.
  m_running = m_running || std::max(std::abs(offset.x), std::abs(offset.y)) >= dragThreshold;
  if (m_running) m_offset = offset;
}

void Drag::Drop(Point point, LayoutMap& map, const Viewport& view, SnapMode mode) const {
  if (!m_running) return;
  // Converted once, so that all selected items move by the same distance before limits and
  // snapping.
  const Point distance = view.ToUnits(point - m_press);
  for (LayoutItem& item : map.draggable()) {
    if (!item.selected) continue;
    item.MoveTo(item.position + distance);
    if (item.kind == ItemKind::texture) SnapItem(map, item, mode);
  }
}

}  // namespace layout

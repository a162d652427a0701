/*
 * Holds the items in one vector whose first element is the display. Its width and height are the
 * resolution, so only the number of buffers is stored separately.
 */
#include "pxmedit/layout/layout_map.h"

#include <algorithm>
#include <utility>

namespace layout {

// The vector starts with one element, because SetResolution and displayArea rely on front().
LayoutMap::LayoutMap() : m_items(1) {
  m_items.front().kind = ItemKind::display;
  SetResolution({});
}

void LayoutMap::AddItem(LayoutItem item) { m_items.push_back(std::move(item)); }

void LayoutMap::SetResolution(Resolution resolution) {
  m_items.front().width = resolution.width;
  m_items.front().height = resolution.height;
  m_buffers = resolution.buffers;
}

Resolution LayoutMap::resolution() const {
  return {m_items.front().width, m_items.front().height, m_buffers};
}

Rect LayoutMap::displayArea() const {
  return {0, 0, m_items.front().width, m_items.front().height * m_buffers};
}

// The pointer leads into the vector and becomes invalid when AddItem makes it grow.
LayoutItem* LayoutMap::singleSelection() {
  if (std::ranges::count_if(m_items, &LayoutItem::selected) != 1) return nullptr;
  return &*std::ranges::find_if(m_items, &LayoutItem::selected);
}

}  // namespace layout

// What lies in video memory: the display, and behind it the textures and palettes to be placed.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "pxmedit/layout/geometry.h"

namespace layout {

enum class ItemKind { display, texture, clut };

struct LayoutItem {
  ItemKind kind = ItemKind::texture;
  Point position;
  int width = 0;
  int height = 0;
  std::string description;  ///< For the information box.
  std::string title;        ///< For the list.
  bool selected = false;

  [[nodiscard]] Rect rect() const { return Rect{0, 0, width, height}.moved(position); }
  void MoveTo(Point target) { position = limited(target); }
};

struct Resolution {
  int width = 640;
  int height = 480;
  int buffers = 1;  ///< They lie one below the other.
};

class LayoutMap {
 public:
  LayoutMap();

  void AddItem(LayoutItem item);

  /// Item 0 is the first display buffer.
  [[nodiscard]] std::span<const LayoutItem> items() const { return m_items; }
  /// All items but that one.
  [[nodiscard]] std::span<LayoutItem> draggable() { return std::span(m_items).subspan(1); }

  void SetResolution(Resolution resolution);
  [[nodiscard]] Resolution resolution() const;
  /// All display buffers together.
  [[nodiscard]] Rect displayArea() const;

  /// The selected item, when there is exactly one.
  [[nodiscard]] LayoutItem* singleSelection();

 private:
  std::vector<LayoutItem> m_items;
  int m_buffers = 1;
};

}  // namespace layout

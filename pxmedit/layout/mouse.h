// What the mouse does to a map: a press selects, a drag moves. Points are pixels of the window.
#pragma once

#include "pxmedit/layout/snapping.h"
#include "pxmedit/layout/viewport.h"

namespace layout {

/// Changes the selection as a press does, with Shift or Ctrl (`extend`) or without. True when a
/// selected item lies under the point afterwards, so that a drag may follow.
bool selectAt(LayoutMap& map, const Viewport& view, Point point, bool extend);

/// From a press on an item to the release. The items stay where they are until then.
class Drag {
 public:
  explicit Drag(Point press) : m_press(press) {}

  void MoveTo(Point point);

  /// Whether the mouse has gone far enough for this to be more than a click.
  [[nodiscard]] bool running() const { return m_running; }
  [[nodiscard]] Point offset() const { return m_offset; }

  /// Moves the selected items, and snaps the textures among them.
  void Drop(Point point, LayoutMap& map, const Viewport& view, SnapMode mode) const;

 private:
  Point m_press;
  Point m_offset;
  bool m_running = false;
};

}  // namespace layout

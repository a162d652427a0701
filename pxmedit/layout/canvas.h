// The window on the map. It paints, and hands the mouse and the scroll bars on to the rules.
#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>

#include <functional>
#include <optional>

#include "pxmedit/layout/mouse.h"

namespace layout {

class LayoutCanvas : public QAbstractScrollArea {
 public:
  struct Listener {
    std::function<void()> selected;  ///< After a press.
    std::function<void()> moved;     ///< During a drag, and at its end.
  };

  LayoutCanvas(LayoutMap& map, Listener listener);

  void SetZoom(Zoom zoom);
  void SetSnapMode(SnapMode mode) { m_snapMode = mode; }

  /// To be called when the map has changed.
  void Invalidate();

  /// In units, how far the selection has been dragged and not yet dropped.
  [[nodiscard]] Point GetDragOffset() const;

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UpdateScrollBars();
  [[nodiscard]] Point PointInside(const QMouseEvent& event) const;

  LayoutMap& m_map;
  Listener m_listener;
  Viewport m_view;
  SnapMode m_snapMode = SnapMode::none;
  std::optional<Drag> m_drag;
  QPixmap m_picture;  // all but the outlines, so that a drag costs little; null when out of date
};

}  // namespace layout

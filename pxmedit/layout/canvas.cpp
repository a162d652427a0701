/*
 * Draws the map in a scrollable window and turns mouse input into selections and moves. Zooming,
 * scrolling, resizing, a press or a drop changes the view or the map, then drops the cached
 * picture, which the next paint event builds again. While a drag runs the map stays as it is, and
 * only outlines are painted over the cached picture. The listener is called last in each mouse
 * handler, so it can already read the new state.
 */
#include "pxmedit/layout/canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "pxmedit/layout/conflicts.h"

namespace layout {
namespace {

// The brush fills the inside of a box, the pen its frame of one pixel.
struct Colors {
  QColor brush;
  QColor pen;
};

constexpr QColor black(0, 0, 0);
constexpr QColor white(255, 255, 255);
constexpr QColor green(0, 128, 0);
constexpr Colors displayColors{{230, 230, 230}, black};
constexpr Colors textureColors{green, black};
constexpr Colors clutColors{{0, 255, 0}, green};
constexpr Colors selectedColors{{164, 200, 240}, {0, 0, 255}};
constexpr QColor conflictColor(255, 0, 0);
constexpr QColor gridColor(192, 192, 192);

constexpr int scrollPage = 256;

// QRect is given a size, not edges, because its right() is the last pixel inside: a Rect from 0 to
// 64 has right() 63.
QRect toQt(const Rect& rect) { return {rect.left, rect.top, rect.width(), rect.height()}; }

// Fills the whole box in the pen colour and then the inside over it. A box of one or two pixels in
// either direction has no valid inside and shows in the pen colour alone.
void paintBox(QPainter& painter, const Rect& pixels, const Colors& colors) {
  const QRect inside = toQt(pixels).adjusted(1, 1, -1, -1);
  painter.fillRect(toQt(pixels), colors.pen);
  if (inside.isValid()) painter.fillRect(inside, colors.brush);
}

void paintGrid(QPainter& painter, const Viewport& view, int displayWidth) {
  painter.setPen(QPen(gridColor, 1, Qt::DotLine));
  const auto drawLine = [&](const Rect& units) {
    const QRect line = toQt(view.ScaleRect(units));
    painter.drawLine(line.topLeft(), line.bottomRight());
  };
  // With a display 640 wide the lines stand at 640, 704 and so on up to 960; the right edge at
  // 1024 gets none.
  for (int x = displayWidth; x < videoMemory.right; x += pageWidth) {
    drawLine({x, videoMemory.top, x, videoMemory.bottom});
  }
  drawLine({displayWidth, pageHeight, videoMemory.right, pageHeight});
}

// Later layers cover earlier ones: display buffers, unselected items, selected items, and
// conflicts on top, so that even a selected item shows where it collides.
void paintMap(QPainter& painter, const Viewport& view, const LayoutMap& map) {
  painter.fillRect(toQt(view.ScaleRect(videoMemory)), white);
  paintGrid(painter, view, map.resolution().width);

  const Rect buffer = view.ScaleRect(map.items().front().rect());
  for (int index = 0; index < map.resolution().buffers; ++index) {
    // Each further buffer lies one scaled height below the one before, as in
    // LayoutMap::displayArea().
    paintBox(painter, buffer.moved({0, index * buffer.height()}), displayColors);
  }
  for (const LayoutItem& item : map.items().subspan(1)) {
    if (item.selected) continue;
    paintBox(painter, view.ScaleRect(item.rect()),
             item.kind == ItemKind::clut ? clutColors : textureColors);
  }
  for (const LayoutItem& item : map.items()) {
    if (item.selected) paintBox(painter, view.ScaleRect(item.rect()), selectedColors);
  }
  for (const Rect& conflict : findConflicts(map)) {
    painter.fillRect(toQt(view.ScaleRect(conflict)), conflictColor);
  }
}

/// Black dots on white, which show on every colour of the map.
void paintOutlines(QPainter& painter, const Viewport& view, const LayoutMap& map, Point offset) {
  QList<QRect> outlines;
  for (const LayoutItem& item : map.items()) {
    if (!item.selected) continue;
    // The offset is in pixels, so it is added after scaling. A pen of one pixel draws a rectangle
    // one pixel wider and higher than its size; taking that off puts the outline exactly on the
    // edge of the box.
    outlines.append(toQt(view.ScaleRect(item.rect()).moved(offset)).adjusted(0, 0, -1, -1));
  }
  for (const QPen& pen : {QPen(white), QPen(black, 1, Qt::DashLine)}) {
    painter.setPen(pen);
    painter.drawRects(outlines);
  }
}

}  // namespace

LayoutCanvas::LayoutCanvas(LayoutMap& map, Listener listener)
    : m_map(map), m_listener(std::move(listener)) {
  setAccessibleName("Canvas");
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) bar->setPageStep(scrollPage);
  // paintEvent covers the whole viewport with the picture, so Qt need not erase the background
  // first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void LayoutCanvas::SetZoom(Zoom zoom) {
  m_view.SetZoom(zoom, m_map);
  UpdateScrollBars();
}

void LayoutCanvas::Invalidate() {
  m_picture = {};
  viewport()->update();
}

// Zero without a drag, and also until the drag has passed its threshold.
Point LayoutCanvas::GetDragOffset() const {
  return m_drag ? m_view.ToUnits(m_drag->offset()) : Point{};
}

// The whole map at half size, and a rim on which what sticks out of it shows.
QSize LayoutCanvas::sizeHint() const {
  const int rim = 2 * verticalScrollBar()->sizeHint().width();
  return {videoMemory.width() / 2 + rim, videoMemory.height() / 2 + rim};
}

void LayoutCanvas::paintEvent(QPaintEvent* /*event*/) {
  if (m_picture.isNull()) {
    // The pixmap is made in device pixels: a viewport of 600 by 300 at ratio 2 needs 1200 by 600.
    // With the ratio set on it, painting goes on in the viewport's own coordinates.
    m_picture = QPixmap(viewport()->size() * devicePixelRatio());
    m_picture.setDevicePixelRatio(devicePixelRatio());
    m_picture.fill(palette().color(QPalette::Mid));
    QPainter painter(&m_picture);
    paintMap(painter, m_view, m_map);
  }
  QPainter painter(viewport());
  painter.drawPixmap(0, 0, m_picture);
  if (m_drag && m_drag->running()) paintOutlines(painter, m_view, m_map, m_drag->offset());
}

void LayoutCanvas::resizeEvent(QResizeEvent* /*event*/) {
  // The view must know its new size before UpdateScrollBars asks it for the scroll limits.
  m_view.Resize(viewport()->width(), viewport()->height());
  UpdateScrollBars();
}

// Takes the position from both bars and ignores the distances, so the view cannot drift away from
// them.
void LayoutCanvas::scrollContentsBy(int /*dx*/, int /*dy*/) {
  m_view.ScrollTo({horizontalScrollBar()->value(), verticalScrollBar()->value()});
  Invalidate();
}

// Lowering a maximum can move a bar, and scrollContentsBy then writes the values of both bars into
// the view, even that of the bar not yet set. The copy brings back the intended position.
// Invalidate is needed at the end, because bars that keep their values send nothing.
void LayoutCanvas::UpdateScrollBars() {
  const Point position = m_view.scroll();  // each change of a bar comes back to the view
  horizontalScrollBar()->setMaximum(m_view.scrollMaximum().x);
  verticalScrollBar()->setMaximum(m_view.scrollMaximum().y);
  horizontalScrollBar()->setValue(position.x);
  verticalScrollBar()->setValue(position.y);
  Invalidate();
}

// A drag stops at the window's edge, so that nothing gets lost beyond it.
Point LayoutCanvas::PointInside(const QMouseEvent& event) const {
  // In a viewport 400 wide, x = 450 becomes 399. The inner max keeps the upper bound from falling
  // below 0 in an empty viewport, which std::clamp does not allow.
  return {std::clamp(event.pos().x(), 0, std::max(viewport()->width() - 1, 0)),
          std::clamp(event.pos().y(), 0, std::max(viewport()->height() - 1, 0))};
}

void LayoutCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool extend = event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
  m_drag.reset();
  // A press on empty ground starts no drag but may still clear the selection, so the picture is
  // dropped either way.
  if (selectAt(m_map, m_view, PointInside(*event), extend)) m_drag.emplace(PointInside(*event));
  Invalidate();
  m_listener.selected();
}

void LayoutCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!m_drag) return;
  m_drag->MoveTo(PointInside(*event));
  // The map has not changed, so a repaint will do and the picture is kept.
  viewport()->update();
  m_listener.moved();
}

void LayoutCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_drag) return;
  m_drag->Drop(PointInside(*event), m_map, m_view, m_snapMode);
  // The drag must end before the listener runs. Otherwise GetDragOffset would add the distance
  // again to a position that already contains it.
  m_drag.reset();
  Invalidate();
  m_listener.moved();
}

}  // namespace layout

/*
 * Shows the chip's picture in a window of fixed size next to a neighbour widget. The neighbour's
 * Show event, caught by the filter, fills the image, places both windows and brings this one up. A
 * timer compares revisions and rebuilds the image only when the chip has taken words since the
 * last time.
 */
#include "standin/imageboard/screen_window.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace imageboard {
namespace {

constexpr int refreshMilliseconds = 30;
constexpr QSize tubeSize(640, 480);  // every mode fills the same tube
constexpr int gap = 12;

}  // namespace

ScreenWindow::ScreenWindow(const GraphicsChip& chip, QWidget& neighbour)
    : QWidget(&neighbour, Qt::Tool | Qt::WindowDoesNotAcceptFocus), chip_(chip) {
  setWindowTitle("Image board");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(tubeSize);
  neighbour.installEventFilter(this);
  startTimer(refreshMilliseconds);
}

bool ScreenWindow::eventFilter(QObject* /*watched*/, QEvent* event) {
  // isHidden keeps a pair already on screen from being moved when the neighbour is shown again.
  if (event->type() == QEvent::Show && isHidden()) {
    refresh();
    placeBesideNeighbour();
    QTimer::singleShot(0, this, &QWidget::show);  // after its neighbour, to be stacked with it
  }
  return false;
}

// The pair goes in the middle of the desktop, where there is most room for it.
void ScreenWindow::placeBesideNeighbour() {
  QWidget& neighbour = *parentWidget();
  const QRect desktop = neighbour.screen()->availableGeometry();
  const int pairWidth = neighbour.width() + gap + width();
  // On a desktop 1920 wide with a neighbour of 800, the pair takes 1452 and starts 234 from the
  // left; a desktop too small gives 0.
  const QPoint corner = desktop.topLeft() + QPoint(std::max(desktop.width() - pairWidth, 0) / 2,
                                                   std::max(desktop.height() - height(), 0) / 2);
  neighbour.move(corner);
  move(corner + QPoint(neighbour.width() + gap, 0));
}

void ScreenWindow::timerEvent(QTimerEvent* /*event*/) {
  if (chip_.revision() != shownRevision_) refresh();
}

void ScreenWindow::refresh() {
  shownRevision_ = chip_.revision();
  const Picture picture = chip_.screen();
  image_ = QImage(picture.width, picture.height, QImage::Format_RGB32);
  // RGB32 rows have 4 bytes a pixel and so no padding, which lets one pass fill them all. The
  // format wants 0xFF in the top byte.
  std::transform(picture.pixels.begin(), picture.pixels.end(),
                 reinterpret_cast<QRgb*>(image_.bits()),
                 [](std::uint32_t pixel) { return 0xFF000000 | pixel; });
  update();
}

void ScreenWindow::paintEvent(QPaintEvent* /*event*/) { QPainter(this).drawImage(rect(), image_); }

}  // namespace imageboard

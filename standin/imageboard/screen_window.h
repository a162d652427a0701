// The monitor of the software board: a window that comes up beside another, and keeps showing what
// the graphics chip displays.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

#include "standin/imageboard/graphics_chip.h"

namespace imageboard {

class ScreenWindow : public QWidget {
 public:
  ScreenWindow(const GraphicsChip& chip, QWidget& neighbour);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void placeBesideNeighbour();
  void refresh();

  const GraphicsChip& chip_;
  std::uint64_t shownRevision_ = 0;
  QImage image_;
};

}  // namespace imageboard

// drag_layout ITEMS STEPS: selects so many overlapping textures on the layout editor's canvas and
// drags them about, with a repaint after each step of the mouse.
#include <QApplication>
#include <QMouseEvent>

#include "platform/dos/scanner.h"
#include "pxmedit/layout/canvas.h"

int main(int argc, char** argv) {
  const QApplication toolkit(argc, argv);
  if (argc != 3) return 1;
  layout::LayoutMap map;
  for (int index = 0; index < dos::toLong(argv[1]); ++index) {
    map.AddItem(
        {layout::ItemKind::texture, {index * 37 % 960, index * 53 % 448}, 64, 64, {}, {}, true});
  }
  layout::LayoutCanvas canvas(map, {[] {}, [] {}});
  canvas.resize(1060, 550);
  canvas.show();

  const auto send = [&](QEvent::Type type, QPointF at) {
    QMouseEvent event(type, at, at, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas.viewport(), &event);
    QApplication::processEvents();
  };
  send(QEvent::MouseButtonPress, {1, 1});
  for (int step = 0; step < dos::toLong(argv[2]); ++step) {
    send(QEvent::MouseMove, QPoint(5 + step % 50, 5 + step % 30));
  }
  send(QEvent::MouseButtonRelease, {1, 1});
}

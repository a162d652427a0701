/*
 * Paints icons from a table of strokes laid out on a small square grid. An icon is the set of
 * strokes that share an id: drawIcon goes through the table once for each pixmap size and has draw
 * parse and paint the ones that match. The application's picture takes the same path under an id
 * of its own.
 */
#include "platform/classlib/icons.h"

#include <QPainter>
#include <QPixmap>

#include <string_view>

#include "platform/classlib/ids.h"
#include "platform/dos/scanner.h"

namespace classlib {
namespace {

constexpr int gridSize = 24;
// The number of ID_SEPARATOR, which is no command, so these strokes cannot mix with a command's.
constexpr int applicationId = 0;

// The colours carry no alpha byte; QColor ignores it when built from a QRgb and makes them opaque.
constexpr QRgb ink = 0x263238;
constexpr QRgb paper = 0xffffff;
constexpr QRgb amber = 0xf6c453;
constexpr QRgb blue = 0x5b9bd5;
constexpr QRgb green = 0x6fbf73;
constexpr QRgb steel = 0xb0bec5;

enum class Shape { polygon, line, circle };

/// One stroke of an icon: x and y of each corner on the grid, or of the centre and then a radius.
struct Stroke {
  int id;
  Shape shape;
  // A polygon closes itself, so its first corner is not repeated at the end.
  std::string_view numbers;
  // Has no effect on a line, since drawPolyline does not use the brush.
  QRgb fill = paper;
};

// Order matters within an id, as later strokes cover earlier ones: the Save icon paints its blue
// body first, then the steel and white parts on top.
constexpr Stroke strokes[] = {
    {applicationId, Shape::polygon, "12 2 21 7 12 12 3 7", amber},
    {applicationId, Shape::polygon, "3 7 12 12 12 22 3 17", blue},
    {applicationId, Shape::polygon, "21 7 12 12 12 22 21 17", green},
    {ID_FILE_NEW, Shape::polygon, "5 3 14 3 19 8 19 21 5 21"},
    {ID_FILE_NEW, Shape::line, "14 3 14 8 19 8"},
    {ID_FILE_OPEN, Shape::polygon, "2 5 9 5 11 7 19 7 19 19 2 19", amber},
    {ID_FILE_OPEN, Shape::polygon, "6 11 22 11 19 19 2 19", amber},
    {ID_FILE_SAVE, Shape::polygon, "4 4 17 4 20 7 20 20 4 20", blue},
    {ID_FILE_SAVE, Shape::polygon, "8 4 15 4 15 9 8 9", steel},
    {ID_FILE_SAVE, Shape::polygon, "7 13 17 13 17 20 7 20"},
    {ID_EDIT_CUT, Shape::line, "7 3 16 16"},
    {ID_EDIT_CUT, Shape::line, "17 3 8 16"},
    {ID_EDIT_CUT, Shape::circle, "7 18 3"},
    {ID_EDIT_CUT, Shape::circle, "17 18 3"},
    {ID_EDIT_COPY, Shape::polygon, "4 3 15 3 15 17 4 17"},
    {ID_EDIT_COPY, Shape::polygon, "9 7 20 7 20 21 9 21"},
    {ID_EDIT_PASTE, Shape::polygon, "4 5 17 5 17 20 4 20", amber},
    {ID_EDIT_PASTE, Shape::polygon, "8 3 13 3 13 7 8 7", steel},
    {ID_EDIT_PASTE, Shape::polygon, "11 11 21 11 21 22 11 22"},
    {ID_FILE_PRINT, Shape::polygon, "7 3 17 3 17 9 7 9"},
    {ID_FILE_PRINT, Shape::polygon, "3 9 21 9 21 17 3 17", steel},
    {ID_FILE_PRINT, Shape::polygon, "7 14 17 14 17 21 7 21"},
    {ID_APP_ABOUT, Shape::circle, "12 12 9.5"},
    {ID_APP_ABOUT, Shape::circle, "12 7.5 0.6", ink},
    {ID_APP_ABOUT, Shape::line, "10.5 11 12 11 12 17"},
    {ID_APP_ABOUT, Shape::line, "10 17 14 17"},
    {ID_CONTEXT_HELP, Shape::polygon, "3 4 11 13 7.5 13.5 9.5 19 7.5 20 5.5 14.5 3 16"},
    {ID_CONTEXT_HELP, Shape::line, "13 7 14 4.5 17 3.5 20 4.5 21 7 20 9.5 17 11.5 17 14"},
    {ID_CONTEXT_HELP, Shape::circle, "17 18 0.6", ink},
};

void draw(QPainter& painter, const Stroke& stroke) {
  dos::Scanner scanner(stroke.numbers);
  QPolygonF points;
  // Declared outside the loop because a circle needs it afterwards. For "7 18 3" the first read
  // gives the centre (7, 18); the second puts 3 into x, finds no y and ends the loop, so x is the
  // radius.
  double x = 0;
  for (double y = 0; scanner.read(x, y);) points << QPointF(x, y);
  painter.setBrush(QColor(stroke.fill));
  switch (stroke.shape) {
    case Shape::polygon:
      return painter.drawPolygon(points);
    case Shape::line:
      return painter.drawPolyline(points);
    case Shape::circle:
      return painter.drawEllipse(points.front(), x, x);  // the number left over
  }
}

QIcon drawIcon(int id) {
  QIcon icon;
  // QIcon shrinks a pixmap when asked for a smaller size but does not enlarge one, hence the range
  // up to 96.
  for (const int size : {16, 24, 32, 48, 96}) {
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on units are grid units, the pen's width included: 1.4 becomes 2.8 pixels at size
    // 48.
    painter.setWindow(0, 0, gridSize, gridSize);
    painter.setPen(QPen(QColor(ink), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const Stroke& stroke : strokes) {
      // If no stroke has the id, the pixmaps stay transparent but are still added, so the icon's
      // isNull() is false.
      if (stroke.id == id) draw(painter, stroke);
    }
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon commandIcon(int id) { return drawIcon(id); }

QIcon applicationIcon() { return drawIcon(applicationId); }

}  // namespace classlib

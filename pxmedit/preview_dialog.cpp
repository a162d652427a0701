/*
 * Reads a whole picture through an ImageFile and shows it in a dialog fitted to it. OnInitDialog
 * opens the reader, selects the palette, has ReadRows pack the picture into rows of RGB bytes, and
 * passes these to ShowPicture, which puts a Canvas inside a scroll area. The reader is needed only
 * until then, as the Canvas owns the rows and paints from them. Rows may be short or missing, and
 * whatever they lack is black.
 */
#include "pxmedit/preview_dialog.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <utility>

#include "platform/classlib/message_box.h"
#include "pxmedit/codecs/formats.h"
#include "pxmedit/resource.h"

namespace pxmedit {

using namespace classlib;

namespace {

constexpr int bytesPerPixel = 3;

/// Red, green and blue, up to the last pixel that is not black: a PICT file of a few bytes may
/// have a vast, empty frame.
dos::Bytes packRow(const codecs::PixelRow& pixelRow) {
  int count = pixelRow.Count();
  while (count > 0 && pixelRow.pixels[count - 1].color == codecs::Color{}) --count;
  dos::Bytes bytes(static_cast<std::size_t>(count) * bytesPerPixel);
  auto next = bytes.begin();
  for (int x = 0; x < count; ++x) {
    const codecs::Color color = pixelRow.pixels[x].color;
    *next++ = color.red;
    *next++ = color.green;
    *next++ = color.blue;
  }
  return bytes;
}

// Paints just the area that needs it, from rows that may end before the picture's right edge.
class Canvas : public QWidget {
 public:
  explicit Canvas(std::vector<dos::Bytes> rows) : m_rows(std::move(rows)) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QRect area = event->rect();
    // Only as large as the area to paint, so its row 0 is area.top() and its first pixel
    // area.left().
    QImage image(area.size(), QImage::Format_RGB888);
    image.fill(Qt::black);
    for (int y = area.top(); y <= area.bottom() && y < std::ssize(m_rows); ++y) {
      const dos::ByteView bytes = m_rows[y];
      // Stops at the row's end. For 10 stored pixels and an area from 5 to 20, it gives bytes 15
      // and 30, not 63, so five pixels are copied. An area wholly past the end gives 30 twice and
      // copies nothing.
      const auto offset = [&](int x) {
        return std::min<std::ptrdiff_t>(x * bytesPerPixel, std::ssize(bytes));
      };
      std::copy(bytes.begin() + offset(area.left()), bytes.begin() + offset(area.right() + 1),
                image.scanLine(y - area.top()));
    }
    QPainter(this).drawImage(area.topLeft(), image);
  }

 private:
  std::vector<dos::Bytes> m_rows;
};

}  // namespace

// The base class is initialized before the members, so it gets the path before m_strPath takes it
// over by move.
PreviewDialog::PreviewDialog(CMDIFrameWnd& frame, std::string path,
                             std::unique_ptr<codecs::ImageFile> reader, int clutIndex)
    : CDialog(path),
      m_frame(frame),
      m_strPath(std::move(path)),
      m_pReader(std::move(reader)),
      m_nClutIndex(clutIndex) {
  // A size to start with, which remains if the file cannot be opened.
  resize(std::max(fontMetrics().horizontalAdvance('0') * 54, CaptionRoom()),
         fontMetrics().height() * 21);
}

/// What the caption needs, up to most of the screen.
int PreviewDialog::CaptionRoom() const {
  return std::min(captionWidth(*this), screen()->availableSize().width() * 9 / 10);
}

void PreviewDialog::OnInitDialog() {
  if (!m_pReader->Open(m_strPath, CFile::modeRead)) {
    messageBox(codecs::messagesFor(m_pReader->type).cannotOpen);
    return;
  }
  // Must precede ReadRows, so that the rows are read with the chosen palette. Some pictures have
  // none.
  if (m_pReader->palette) m_pReader->palette->SelectTable(m_nClutIndex);
  // After a failed read the rows are empty, and a black picture of the full size appears.
  ShowPicture({m_pReader->width, m_pReader->height}, ReadRows());
  m_frame.SetMessageText(AFX_IDS_IDLEMESSAGE);
  m_pReader->Close();
}

std::vector<dos::Bytes> PreviewDialog::ReadRows() {
  const CWaitCursor wait;
  std::vector<dos::Bytes> rows;
  codecs::PixelRow pixelRow(m_pReader->width);
  // Differs from the first percentage, 0, so that a message appears at once.
  int shownPercent = -1;
  for (int y = 0; y < m_pReader->height; ++y) {
    const auto percent = static_cast<int>(std::int64_t{y} * 100 / m_pReader->height);
    // The status bar changes only with the percentage: at 1000 rows, once in ten. An empty picture
    // never gets here, so the height is not 0 in the division.
    if (std::exchange(shownPercent, percent) != percent) {
      m_frame.SetMessageText(formatString(loadString(IDS_READING), std::to_string(percent)));
    }
    if (!m_pReader->ReadRow(y, pixelRow)) {
      messageBox(codecs::messagesFor(m_pReader->type).readFailed);
      return {};
    }
    rows.push_back(packRow(pixelRow));
  }
  m_frame.SetMessageText(loadString(IDS_DRAWING));
  return rows;
}

void PreviewDialog::ShowPicture(QSize pictureSize, std::vector<dos::Bytes> rows) {
  auto* canvas = new Canvas(std::move(rows));
  canvas->setFixedSize(pictureSize);
  auto* area = new QScrollArea(this);
  area->setFrameShape(QFrame::NoFrame);
  area->setAlignment(Qt::AlignCenter);  // a picture narrower than the caption
  // The scroll area takes ownership of the canvas, and the dialog owns the scroll area.
  area->setWidget(canvas);

  const QSize room = screen()->availableSize() * 0.9;
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  QSize wanted = pictureSize;
  // A bar for one direction takes room in the other. With room for 1000 x 800 and a bar of 15, a
  // picture of 600 x 900 wants 615 in width and ends as 615 x 800, if the caption needs no more.
  if (pictureSize.height() > room.height()) wanted.rwidth() += bar;
  if (pictureSize.width() > room.width()) wanted.rheight() += bar;
  wanted.setWidth(std::max(wanted.width(), CaptionRoom()));
  setFixedSize(wanted.boundedTo(room));
  // Follows the dialog's own resizing, since it copies the size just set.
  area->setFixedSize(size());
}

}  // namespace pxmedit

#include <algorithm>

#include "pxmedit/codecs/pict.h"
#include "pxmedit/codecs/row_coding.h"

namespace codecs {
namespace {

/// The first band's colours at their own indices, then those of other bands while there is room.
/// It is as large as a target's can be, because the first band may be the shallowest.
ColorTable paletteOf(const std::vector<pict::Band>& bands) {
  const pict::Band& first = bands.front();
  ColorTable palette(pict::mostColors);
  for (const Color color : first.colors) palette.AddColor(color);
  for (const pict::Band& band : bands) {
    if (band.colors == first.colors) continue;
    for (const Color color : band.colors) {
      if (palette.FindColor(color) == noIndex && palette.AddColor(color) == noIndex) return palette;
    }
  }
  return palette;
}

/// The source pixel under the one `offset` into the destination, which may be of another size.
int scaled(int offset, int sourceSize, int destinationSize) {
  if (sourceSize == destinationSize) return offset;
  return static_cast<int>(std::int64_t{offset} * sourceSize / destinationSize);
}

}  // namespace

bool PictReader::Begin() {
  auto layout = pict::readLayout(*this);
  if (!layout) return false;
  Recognize();
  layout_ = std::move(*layout);
  width = layout_.frame.width();
  height = layout_.frame.height();
  depth = layout_.bands.empty() ? 0 : layout_.bands.front().depth;
  if (pict::isReadableDepth(depth) && depth <= 8) palette = paletteOf(layout_.bands);

  nextRow_ = 0;
  cursors_.clear();
  waiting_.clear();
  for (const pict::Band& band : layout_.bands) {
    if (!band.destination.empty()) waiting_.push_back(&band);
  }
  std::sort(waiting_.begin(), waiting_.end(), [](const pict::Band* a, const pict::Band* b) {
    return a->destination.top > b->destination.top;
  });
  return !layout_.frame.empty();
}

bool PictReader::Decode(int y, PixelRow& row) {
  if (y < nextRow_ || layout_.bands.empty() || layout_.ending == pict::Ending::unreadable) {
    return false;
  }
  nextRow_ = y + 1;
  const int line = layout_.frame.top + y;
  UpdateCursors(line);

  std::int64_t painted = 0;
  for (Cursor& cursor : cursors_) {
    if (!LoadRow(cursor, line)) return false;
    painted += Paint(cursor, row);
  }
  // From its last record down, a gap in a file that was cut short may be a lost record.
  return layout_.ending == pict::Ending::complete || painted >= width ||
         line < layout_.bands.back().destination.top;
}

void PictReader::UpdateCursors(int line) {
  const pict::Band& first = layout_.bands.front();
  for (; !waiting_.empty() && waiting_.back()->destination.top <= line; waiting_.pop_back()) {
    const pict::Band* band = waiting_.back();
    const auto place =
        std::partition_point(cursors_.begin(), cursors_.end(),
                             [band](const Cursor& other) { return other.band < band; });
    cursors_.insert(place, {band, band->position, 0,
                            band->depth != first.depth || band->colors != first.colors});
  }
  std::erase_if(cursors_,
                [line](const Cursor& cursor) { return cursor.band->destination.bottom <= line; });
}

bool PictReader::LoadRow(Cursor& cursor, int line) {
  const pict::Band& band = *cursor.band;
  const int wanted =
      band.source.top - band.bounds.top +
      scaled(line - band.destination.top, band.source.height(), band.destination.height());
  if (!Seek(cursor.position)) return false;

  for (; cursor.rowsRead < wanted; ++cursor.rowsRead) {
    if (!pict::readRow(*this, band, rowBytes_)) return false;
  }
  cursor.position = GetPosition();
  if (!pict::readRow(*this, band, rowBytes_)) return false;
  // A stretched band may show the same row again, so its cursor stays before it.
  if (band.source.height() >= band.destination.height()) {
    cursor.position = GetPosition();
    ++cursor.rowsRead;
  }
  return true;
}

int PictReader::Paint(const Cursor& cursor, PixelRow& row) const {
  const pict::Band& band = *cursor.band;
  const pict::Rect& frame = layout_.frame;
  const int left = std::max(band.destination.left, frame.left);
  const int right = std::min(band.destination.right, frame.right);
  for (int x = left; x < right; ++x) {
    const std::size_t at =
        band.source.left - band.bounds.left +
        scaled(x - band.destination.left, band.source.width(), band.destination.width());
    if (band.depth == 16) {
      row.SetPixel(x - frame.left, fromWord(dos::loadBe16(rowBytes_, 2 * at), ChannelOrder::bgr));
      continue;
    }
    const std::size_t index = loadIndex(rowBytes_, at, band.depth, BitOrder::highFirst);
    const bool named = index < band.colors.size();
    row.SetPixel(x - frame.left, named ? band.colors[index] : Color{},
                 named && !cursor.ownColors ? static_cast<int>(index) : noIndex);
  }
  return std::max(right - left, 0);
}

}  // namespace codecs

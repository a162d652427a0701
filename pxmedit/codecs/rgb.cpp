/*
 * Reads and writes bare 24-bit rows without padding, finding a row by its number alone when
 * reading and appending rows in the order given when writing.
 */
#include "pxmedit/codecs/rgb.h"

#include "platform/classlib/archive.h"
#include "pxmedit/codecs/row_coding.h"

namespace codecs {

bool RgbReader::Begin() {
  Recognize();
  // A negative width becomes 0 here and leaves an empty row, which Decode refuses.
  rowBytes_.assign(rowSize(std::max(width, 0), depth, 1), 0);
  return true;
}

bool RgbReader::Decode(int y, PixelRow& row) {
  if (rowBytes_.empty()) return false;
  if (!Seek(headerSize + std::uint64_t{rowBytes_.size()} * y) || !Read(rowBytes_)) return false;
  decodeTriples(rowBytes_, ChannelOrder::rgb, firstPixels(row, width));
  return true;
}

bool RgbWriter::CanHold() const { return depth == 24 && SidesWithin(); }

bool RgbWriter::Begin() {
  rowBytes_.assign(rowSize(width, depth, 1), 0);
  classlib::CArchive(*this).Zeros(headerSize);
  return true;
}

bool RgbWriter::Encode(int /*y*/, const PixelRow& row) {
  encodeTriples(firstPixels(row, width), ChannelOrder::rgb, rowBytes_);
  return Write(rowBytes_);
}

}  // namespace codecs

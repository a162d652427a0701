/*
 * Wraps a format's own Begin, Complete, Decode and Encode in the checks common to all formats, so
 * that rows are coded just for an open file and within the picture.
 */
#include "pxmedit/codecs/image_file.h"

namespace codecs {

bool ImageFile::Open(std::string_view name, OpenMode mode, classlib::CFileException* error) {
  Close();
  recognized_ = false;
  if (!CanHold()) {
    if (error != nullptr) error->m_cause = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  if (CFile::Open(name, mode, error) && Begin()) return true;
  // Abort, not Close, so that a failed header does not replace an earlier file; `recognized_`
  // stays as Begin left it.
  Abort();
  palette.reset();
  return false;
}

bool ImageFile::Close() {
  // Has to come first: it still writes to the file and may need the palette.
  if (IsOpen()) Complete();
  palette.reset();
  return CFile::Close();
}

bool ImageFile::ReadRow(int y, PixelRow& row) {
  row.Clear();
  row.sourceDepth = depth;
  return IsOpen() && y >= 0 && y < height && row.Count() >= width && Decode(y, row);
}

bool ImageFile::WriteRow(int y, const PixelRow& row) {
  return IsOpen() && y >= 0 && y < height && row.Count() >= width && Encode(y, row);
}

bool ImageFile::CopyPalette(const ImageFile& source, ImageFile& destination) {
  if (!source.palette || !destination.palette) return false;
  for (int index = 0; const auto color = source.palette->GetColor(index); ++index) {
    destination.palette->SetColor(index, *color);
  }
  return true;
}

bool ImageFile::UseFixedPalette() { return palette && palette->SetFixedPalette(); }

bool ImageFile::SidesWithin(int limit) const {
  return width >= 1 && width <= limit && height >= 1 && height <= limit;
}

}  // namespace codecs

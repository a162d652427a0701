// PICT files, as far as they hold pixels: drawing commands are passed over. Versions 1 and 2 are
// read at 1, 2, 4, 8 and 16 bits; version 2 is written at 4, 8 and 16 bits.
#pragma once

#include <cstdint>

#include "pxmedit/codecs/image_file.h"
#include "pxmedit/codecs/pict_layout.h"

namespace codecs {

class PictImageFile : public ImageFile {
 protected:
  PictImageFile() : ImageFile(ImageType::pict) {}
};

/// Depth and palette are those of the first pixel record; the depth is 0 when there is none.
/// Rows have to be asked for from the top down.
class PictReader final : public PictImageFile {
 private:
  /// A record that the rows have reached, and how far it has been read.
  struct Cursor {
    const pict::Band* band;
    std::uint64_t position;
    int rowsRead = 0;
    bool ownColors = false;  // it has another palette than the picture
  };

  bool Begin() override;
  bool Decode(int y, PixelRow& row) override;
  void UpdateCursors(int line);
  bool LoadRow(Cursor& cursor, int line);
  int Paint(const Cursor& cursor, PixelRow& row) const;

  pict::Layout layout_;
  std::vector<const pict::Band*> waiting_;  // the topmost last
  std::vector<Cursor> cursors_;             // in the order of the file: later ones paint over
  int nextRow_ = 0;
  dos::Bytes rowBytes_;
};

/// Rows are appended, so they have to come in order.
class PictWriter final : public PictImageFile {
 private:
  [[nodiscard]] bool CanHold() const override;
  bool Begin() override;
  void Complete() override;
  bool Encode(int y, const PixelRow& row) override;
  void WriteBounds();
  void WritePixelMap();

  std::uint64_t colorsPosition_ = 0;
  bool packedRows_ = false;
  dos::Bytes rowBytes_;
  dos::Bytes packed_;
};

}  // namespace codecs

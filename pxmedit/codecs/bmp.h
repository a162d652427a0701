// Device-independent bitmap files: 1, 4, 8 and 24 bits are read; 4, 8 and 24 bits are written.
// Rows may be read and written in any order.
#pragma once

#include <cstdint>

#include "pxmedit/codecs/image_file.h"

namespace codecs {

class BmpImageFile : public ImageFile {
 protected:
  BmpImageFile() : ImageFile(ImageType::bmp) {}

  bool SeekRow(int y);

  std::uint32_t pixelOffset_ = 0;
  bool topDown_ = false;
  dos::Bytes rowBytes_;  // one stored row with its padding
};

class BmpReader final : public BmpImageFile {
 public:
  /// A compressed file opens, so that the caller can say what is wrong, but gives no rows.
  [[nodiscard]] bool IsCompressed() const { return compressed_; }

 private:
  bool Begin() override;
  bool Decode(int y, PixelRow& row) override;
  bool ReadPalette(std::uint32_t colorsUsed);

  bool compressed_ = false;
};

/// A depth of 16 gives a 24-bit file.
class BmpWriter final : public BmpImageFile {
 private:
  [[nodiscard]] bool CanHold() const override;
  bool Begin() override;
  void Complete() override;
  bool Encode(int y, const PixelRow& row) override;
  [[nodiscard]] int StoredDepth() const { return depth == 16 ? 24 : depth; }
};

}  // namespace codecs

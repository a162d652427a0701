// Raw RGB files: a header that means nothing, then three bytes a pixel from the top left. They do
// not describe themselves, so the caller sets the sizes before Open, for reading too.
#pragma once

#include <cstdint>

#include "pxmedit/codecs/image_file.h"

namespace codecs {

class RgbImageFile : public ImageFile {
 public:
  std::uint32_t headerSize = 0;

 protected:
  RgbImageFile() : ImageFile(ImageType::rgb, 24) {}

  dos::Bytes rowBytes_;
};

/// Opens any readable file. Rows may be read in any order.
class RgbReader final : public RgbImageFile {
  bool Begin() override;
  bool Decode(int y, PixelRow& row) override;
};

/// Rows are appended, so they have to come in order.
class RgbWriter final : public RgbImageFile {
  [[nodiscard]] bool CanHold() const override;
  bool Begin() override;
  bool Encode(int y, const PixelRow& row) override;
};

}  // namespace codecs

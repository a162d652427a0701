// The console's texture files (docs/formats/pxm.md): a picture of 4, 8, 16 or 24 bits, its colour
// look-up tables, and where both are to lie in video memory.
#pragma once

#include <cstdint>

#include "pxmedit/codecs/image_file.h"

namespace codecs {

class PxmImageFile : public ImageFile {
 public:
  /// The depth of a file in mixed mode, which opens but gives no rows.
  static constexpr int mixedDepth = 100;

  Origin imageOrigin;
  Origin paletteOrigin{0, 480};
  int clutCount = 0;

 protected:
  PxmImageFile() : ImageFile(ImageType::pxm, 16) {}

  dos::Bytes rowBytes_;  // one stored row with its padding
};

/// Rows may be read in any order.
class PxmReader final : public PxmImageFile {
 public:
  // Where the raw blocks lie in the file, for those who copy or patch them.
  std::uint32_t clutPosition = 0;  ///< Of the first entry.
  std::uint32_t clutDataSize = 0;
  int clutWidth = 0;                ///< As stored; the palette's size goes by the depth.
  std::uint32_t imagePosition = 0;  ///< Of the first row.
  int bytesPerRow = 0;

 private:
  bool Begin() override;
  bool Decode(int y, PixelRow& row) override;
  bool ReadClutBlock();
};

/// Rows are appended, so they have to come in order.
class PxmWriter final : public PxmImageFile {
 public:
  bool translucent = false;       ///< Set the semi-transparency bit of every colour but black.
  bool transparentBlack = false;  ///< Leave it off black, which the console then does not draw.

 private:
  [[nodiscard]] bool CanHold() const override;
  bool Begin() override;
  void Complete() override;
  bool Encode(int y, const PixelRow& row) override;
  [[nodiscard]] std::uint16_t ColorWord(Color color) const;
};

/// Rewrites the origins of a PXM file and nothing else. False when it is no such file, or on a
/// write error.
[[nodiscard]] bool writePxmOrigins(std::string_view name, Origin image, Origin palette);

}  // namespace codecs

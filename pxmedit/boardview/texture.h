// A PXM file's two blocks as they go into video memory.
#pragma once

#include <optional>
#include <string>

#include "platform/dos/byte_order.h"

namespace boardview {

/// A rectangle of 16-bit units, cut to the size of the video memory.
struct Block {
  int width = 0;
  int height = 0;
  dos::Bytes units;
};

struct Texture {
  [[nodiscard]] bool isIndexed() const { return depth < 16; }

  int depth = 0;
  int width = 0;  ///< In pixels.
  int height = 0;
  int clutCount = 0;
  Block image;
  Block cluts;
};

/// None when the file is no readable PXM file. Data that it lacks at its end reads as zeros.
std::optional<Texture> readTexture(const std::string& path);

}  // namespace boardview

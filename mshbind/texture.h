// Where a model's textures lie in video memory, taken from the headers of their PXM files.
#pragma once

#include <cstdint>

#include "mshbind/model.h"
#include "mshbind/vram.h"

namespace mshbind {

struct Texture {
  std::uint16_t clutWord = 0;
  std::uint16_t pageWord = 0;
  Uv origin{};  ///< The image's first texel within its texture page.
};

/// One record for each TEX name. A name that is found in the sibling directory is replaced by the
/// path that leads there.
toollib::Tracked<Texture> readTextures(toollib::Context& context, ObjectRecord& object,
                                       const Vram& vram);

}  // namespace mshbind

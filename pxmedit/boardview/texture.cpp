/*
 * Reads a PXM file's image and CLUTs as raw 16-bit units. readTexture() lets PxmReader check and
 * measure the file, then opens it a second time and copies the two blocks undecoded.
 */
#include "pxmedit/boardview/texture.h"

#include <algorithm>

#include "platform/dos/input_file.h"
#include "platform/isa/kelvar.h"
#include "pxmedit/codecs/pxm.h"

namespace boardview {
namespace {

/// The rows of `width` units that start at `position`. Only the first `size` bytes are the block's.
Block readBlock(dos::InputFile& file, std::uint64_t position, std::uint64_t size, int width,
                int height) {
  Block block{std::min(width, isa::kelvar::memoryWidth),
              std::min(height, isa::kelvar::memoryHeight)};
  const std::size_t rowSize = 2 * static_cast<std::size_t>(block.width);
  block.units.resize(rowSize * block.height);
  for (int y = 0; y < block.height; ++y) {
    // Rows are spaced by the full width, even if the block was cut to a smaller one. With 256
    // units a row and a size of 600, row 1 starts at 512 and gets 88 bytes, and row 2 stays zero.
    const std::uint64_t start = std::uint64_t{2} * width * y;
    if (start >= size || !file.seek(position + start)) break;
    file.read(dos::ByteSpan(block.units).subspan(rowSize * y, std::min(rowSize, size - start)));
  }
  return block;
}

}  // namespace

std::optional<Texture> readTexture(const std::string& path) {
  codecs::PxmReader reader;
  if (!reader.Open(path, codecs::PxmReader::modeRead) ||
      reader.depth == codecs::PxmReader::mixedDepth) {
    return std::nullopt;
  }
  Texture texture{reader.depth, reader.width, reader.height,
                  reader.palette ? reader.palette->TableCount() : 0};
  dos::InputFile file(path, dos::Mode::binary);
  texture.image =
      readBlock(file, reader.imagePosition, file.size(), reader.bytesPerRow / 2, reader.height);
  // One CLUT to a row; a count of 0 gives an empty block.
  texture.cluts = readBlock(file, reader.clutPosition, reader.clutDataSize, reader.clutWidth,
                            texture.clutCount);
  if (file.error()) return std::nullopt;
  return texture;
}

}  // namespace boardview

// Writes a model's polygons as packets, and refuses those that the console could not draw.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "mshbind/packet_census.h"

namespace mshbind {

/// All that a model's packets are made from.
struct PrimitiveSource {
  const Geometry& geometry;
  const Materials& materials;
  std::span<const Texture> textures;
  const Vram& vram;
};

/// The packets of every model, kept until the file is written. They are held in blocks of a fixed
/// size, so that a new model's packets never move those of the models before it: the time and the
/// memory grow with the packets alone, and only what is written is ever touched.
class PacketBytes {
 public:
  static constexpr std::size_t blockSize = std::size_t{1} << 20;

  /// Takes one packet, which a block always holds whole.
  void append(dos::ByteView packet) {
    if (blocks_.empty() || blockSize - blocks_.back().used < packet.size()) [[unlikely]] {
      newBlock();
    }
    Block& block = blocks_.back();
    std::memcpy(block.bytes.get() + block.used, packet.data(), packet.size());
    block.used += packet.size();
    size_ += packet.size();
  }

  [[nodiscard]] std::uint64_t size() const { return size_; }

  /// Calls `write` with each block's bytes, in order, until it returns false.
  template <typename Write>
  bool forEachBlock(Write write) const {
    for (const Block& block : blocks_) {
      if (!write(dos::ByteView(block.bytes.get(), block.used))) return false;
    }
    return true;
  }

 private:
  struct Block {
    // Left uninitialised, so that a page which no packet reaches is never touched.
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t used = 0;
  };

  void newBlock();

  std::vector<Block> blocks_;
  std::uint64_t size_ = 0;
};

/// Appends the packets to `bytes`, and returns their size.
std::uint64_t writePrimitives(toollib::Context& context, const PrimitiveSource& source,
                              PacketBytes& bytes, PacketCensus& census);

}  // namespace mshbind

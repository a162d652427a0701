// The chunks that AIFF and WAV files are made of: an id, a size, a body, and a pad byte after a
// body of odd size. Some writers leave the pad byte out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/byte_order.h"
#include "platform/dos/input_file.h"

namespace sound::swvenc {

inline constexpr std::size_t idSize = 4;
inline constexpr std::size_t chunkHeaderSize = 8;
/// The chunk header that encloses the whole file, and the id of the file's type.
inline constexpr std::size_t fileHeaderSize = chunkHeaderSize + idSize;

inline std::string_view idAt(dos::ByteView bytes, std::size_t at) {
  return dos::asText(bytes.subspan(at, idSize));
}

struct Chunk {
  std::string id;
  std::uint64_t start;  ///< Of the body.
  std::uint32_t size;

  [[nodiscard]] std::uint64_t end() const { return start + size; }
};

class ChunkReader {
 public:
  using LoadSize = std::uint32_t (*)(dos::ByteView, std::size_t);

  ChunkReader(dos::InputFile& file, LoadSize loadSize) : file_(file), loadSize_(loadSize) {}

  /// Where the next chunk's header stands.
  [[nodiscard]] std::uint64_t position() const { return position_; }

  /// Goes to the body of the next chunk, or fails with `complaint`.
  Chunk next(std::string_view complaint);

  /// The next bytes of the current chunk. Fails with `complaint` when the chunk or the file ends.
  dos::Bytes read(std::size_t count, std::string_view complaint);

 private:
  std::optional<Chunk> chunkAt(std::uint64_t position);
  bool lacksPadByte();

  dos::InputFile& file_;
  LoadSize loadSize_;
  std::uint64_t position_ = fileHeaderSize;
  std::uint64_t bodyEnd_ = 0;
};

}  // namespace sound::swvenc

/*
 * Steps through a file's chunks and keeps reads within the current one. `next` settles where the
 * following header stands before any of the body is read, so callers may leave a body half read.
 * The difficulty is a body of odd size, where the reader looks ahead to tell whether the pad byte
 * was written.
 */
#include "sound/swvenc/chunks.h"

#include <algorithm>
#include <array>

#include "sound/common/tool.h"

namespace sound::swvenc {
namespace {

bool isNeeded(const std::optional<Chunk>& chunk) {
  constexpr std::array<std::string_view, 5> ids{"COMM", "SSND", "MARK", "fmt ", "data"};
  return chunk && std::find(ids.begin(), ids.end(), chunk->id) != ids.end();
}

bool isWellFormed(std::string_view id) {
  return !id.starts_with(' ') &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

Chunk ChunkReader::next(std::string_view complaint) {
  const std::optional<Chunk> chunk = chunkAt(position_);
  if (!chunk) fail("%s", complaint);
  position_ = bodyEnd_ = chunk->end();
  // A body of 5 bytes from 20 ends at 25; the next header is then at 26, or at 25 without a pad
  // byte.
  if (chunk->size % 2 != 0 && !lacksPadByte()) ++position_;
  // The look-ahead moves the file, so the seek to the body has to follow it.
  file_.seek(chunk->start);
  return *chunk;
}

dos::Bytes ChunkReader::read(std::size_t count, std::string_view complaint) {
  if (file_.tell() + count > bodyEnd_) fail("%s", complaint);
  return readExactly(file_, count, complaint);
}

std::optional<Chunk> ChunkReader::chunkAt(std::uint64_t position) {
  std::array<std::uint8_t, chunkHeaderSize> header{};
  if (!file_.seek(position) || file_.read(header) != header.size()) return std::nullopt;
  return Chunk{std::string(idAt(header, 0)), file_.tell(), loadSize_(header, idSize)};
}

/// A pad byte should be zero but may be anything, so this looks at where a chunk seems to start.
bool ChunkReader::lacksPadByte() {
  // A known id behind a pad byte settles the matter, before the weaker signs are tried.
  if (isNeeded(chunkAt(bodyEnd_ + 1))) return false;
  const std::optional<Chunk> unpadded = chunkAt(bodyEnd_);
  return isNeeded(unpadded) ||
         (unpadded && isWellFormed(unpadded->id) && unpadded->end() <= file_.size());
}

}  // namespace sound::swvenc

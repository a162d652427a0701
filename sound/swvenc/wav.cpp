/*
 * Locates the samples of a WAV file and describes them as a Source, without reading them. readWav
 * checks the file's head, then walks the chunks until it has both a format, which readFormat
 * checks, and the data, in whichever order they come.
 */
#include "sound/swvenc/wav.h"

#include "sound/common/tool.h"
#include "sound/swvenc/chunks.h"

namespace sound::swvenc {
namespace {

constexpr std::string_view badHeader = "Err in rading WAV header\n";

constexpr std::size_t formatSize = 16;
constexpr std::uint16_t pcmTag = 1;
/// The real tag then stands in an extension of the format.
constexpr std::uint16_t extensibleTag = 0xFFFE;
constexpr std::size_t extensionSize = 24;
// Counted from the extension's start, so the tag lies at byte 16 + 8 = 24 of the chunk.
constexpr std::size_t tagInExtension = 8;

/// Checks the format and returns its rate.
std::uint32_t readFormat(ChunkReader& chunks, const Chunk& chunk) {
  if (chunk.size < formatSize) fail("\nUnknown WAV format(csize = %ld).\n", chunk.size);
  const dos::Bytes format = chunks.read(formatSize, badHeader);
  std::uint16_t tag = dos::loadLe16(format, 0);
  const int channels = dos::loadLe16(format, 2);
  const std::uint32_t rate = dos::loadLe32(format, 4);
  const int bits = dos::loadLe16(format, 14);
  if (tag == extensibleTag) {
    // This read goes on where the first 16 bytes ended, and the tag found replaces the marker
    // before the test below.
    tag = dos::loadLe16(chunks.read(extensionSize, badHeader), tagInExtension);
  }
  if (tag != pcmTag || channels != 1 || bits != sampleBits) {
    fail("\nWAV file must be 16bit monoral straight PCM format.\nsample size = %d, channel = %d\n",
         bits, channels);
  }
  return rate;
}

}  // namespace

Source readWav(dos::InputFile& file) {
  const dos::Bytes head = readExactly(file, fileHeaderSize, badHeader);
  if (idAt(head, 0) != "RIFF" || idAt(head, chunkHeaderSize) != "WAVE") fail(badHeader);

  std::optional<std::uint32_t> rate;
  std::optional<Chunk> data;
  ChunkReader chunks(file, dos::loadLe32);
  while (!rate || !data) {
    // Once the rate is known, only the data chunk can still be lacking, and the message says so.
    const Chunk chunk = chunks.next(rate ? "\nErr in reading data chunk\n" : badHeader);
    if (chunk.id == "fmt ") rate = readFormat(chunks, chunk);
    if (chunk.id == "data") data = chunk;
  }
  return {.offset = data->start,
          .size = data->size,
          .sampleCount = data->size / sampleSize,
          .rate = *rate};
}

}  // namespace sound::swvenc

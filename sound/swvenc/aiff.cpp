/*
 * Walks the chunks of an AIFF file once and fills in a `Source`, which records where the samples
 * lie rather than holding them. The chunks may come in any order, so the checks for missing ones
 * and the choice of the loop wait until the walk is over. Chunks of other kinds are passed over,
 * and if a chunk occurs twice, the later one replaces what the earlier one set.
 */
#include "sound/swvenc/aiff.h"

#include <vector>

#include "sound/common/tool.h"
#include "sound/swvenc/chunks.h"

namespace sound::swvenc {
namespace {

constexpr std::string_view badHead = "Err in rading AIFF head chunk\n";
constexpr std::string_view badCommon = "\n\t*** Err in rading AIFF Common chunk\n";
constexpr std::string_view badSoundData = "\n\t*** Err in rading AIFF sound data chunk\n";

/// The whole part of an 80-bit real, of which the top 16 bits of the mantissa count.
std::uint32_t ExtendedToRate(dos::ByteView extended) {
  // The exponent's bias is 16383, which is 255 modulo 256, so adding 1 to the low byte removes it.
  // For 44100 Hz the bytes start 0x40 0x0E 0xAC 0x44: the exponent is 15, and 0xAC44 shifted left
  // and right by 15 is 44100. At 22050 Hz the exponent is 14, which halves that.
  const auto exponent = static_cast<std::uint8_t>(extended[1] + 1);
  // From 2^32 on, the rate would not fit the result.
  if (exponent >= 32) fail(badCommon);
  return static_cast<std::uint32_t>(std::uint64_t{dos::loadBe16(extended, 2)} << exponent >> 15);
}

// Each read moves on through the chunk, so the fields must be taken in this order: channels,
// sample count, bits per sample, rate.
void readCommon(ChunkReader& chunks, Source& source) {
  const auto field = [&](std::size_t size) { return chunks.read(size, badCommon); };
  if (dos::loadBe16(field(2)) != 1) fail("\n\t*** Sorry, AIFF must be monoral. ***");
  source.sampleCount = dos::loadBe32(field(4));
  if (dos::loadBe16(field(2)) != sampleBits) fail("\n\t*** Sorry, AIFF must be 16 bit PCM. ***");
  source.rate = ExtendedToRate(field(10));
}

void readSoundData(ChunkReader& chunks, const Chunk& chunk, Source& source) {
  constexpr std::size_t offsetAndBlockSize = 8;
  const std::uint32_t offset = dos::loadBe32(chunks.read(offsetAndBlockSize, badSoundData));
  // The offset counts from behind the two leading fields: with a body at 54 and an offset of 0,
  // the samples start at 62. The sum is made in 64 bits, so a huge offset cannot wrap past the
  // check below.
  source.offset = chunk.start + offsetAndBlockSize + offset;
  if (source.offset > chunk.end()) fail(badSoundData);
  source.size = chunk.end() - source.offset;
}

std::vector<std::uint32_t> readMarkers(ChunkReader& chunks, dos::InputFile& file) {
  std::vector<std::uint32_t> positions;
  const int count = dos::loadBe16(chunks.read(2, "\n\t*** Err in rading AIFF Mark chunk\n"));
  for (int i = 0; i < count; ++i) {
    // An id of 16 bits, a position of 32, and the length of the name.
    const dos::Bytes marker = chunks.read(7, "\n\t*** Err in rading AIFF Mark(1) chunk\n");
    positions.push_back(dos::loadBe32(marker, 2));
    // The length byte and the name together fill an even number of bytes: a name of 3 makes 4,
    // while a name of 4 makes 5 and needs a pad byte.
    const std::size_t nameLength = marker.back();
    chunks.read(nameLength, "\n\t*** Err in rading AIFF Mark(2) chunk\n");
    // The last name's pad byte may double as that of the chunk, and so lie outside it.
    if (nameLength % 2 == 0) readExactly(file, 1, "\n\t*** Err in rading AIFF Mark(p) chunk\n");
  }
  return positions;
}

}  // namespace

Source readAiff(dos::InputFile& file, dos::Output& warnings) {
  const dos::Bytes head = readExactly(file, fileHeaderSize, badHead);
  if (idAt(head, 0) != "FORM") fail(badHead);
  if (idAt(head, chunkHeaderSize) != "AIFF") {
    fail("Sorry, SWVENC only supports NOT compressed AIFF.\n");
  }

  Source source{.bigEndian = true};
  bool hasCommon = false;
  bool hasSoundData = false;
  std::vector<std::uint32_t> markers;
  // The form's size leaves out its own header: it is the last place where another can start.
  const std::uint64_t lastHeader = dos::loadBe32(head, idSize);
  ChunkReader chunks(file, dos::loadBe32);
  // The form's size may promise more than the file holds, so the file's own end is a limit too.
  while (chunks.position() <= lastHeader && chunks.position() < file.size()) {
    // This already moves the position past the chunk, so an unknown one needs no skipping.
    const Chunk chunk = chunks.next("Err in rading a chunk\n");
    if (chunk.id == "COMM") {
      readCommon(chunks, source);
      hasCommon = true;
    } else if (chunk.id == "SSND") {
      readSoundData(chunks, chunk, source);
      hasSoundData = true;
    } else if (chunk.id == "MARK") {
      markers = readMarkers(chunks, file);
    }
  }
  if (!hasCommon) fail(badCommon);
  if (!hasSoundData) fail(badSoundData);

  if (markers.size() > 2) {
    warnings.print("\n\t*** %d marks detected, but first two will be used for the looping.***\n",
                   markers.size());
  }
  if (!markers.empty()) {
    // The markers count in file order. With a single one, the loop runs to the end of the sound;
    // the sample count is certain only now, as COMM may follow MARK.
    source.loop = Loop{markers[0], markers.size() > 1 ? markers[1] : source.sampleCount};
  }
  return source;
}

}  // namespace sound::swvenc

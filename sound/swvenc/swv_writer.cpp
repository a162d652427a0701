/*
 * Writes a sound as an SWV file: a header, a block of zeros, the encoded data blocks and, without
 * a loop, a closing block. `writeSwv` works out the size and checks the input's length before it
 * writes anything, then `WriteSwvDataBlocks` reads, encodes and packs one block at a time. Blocks
 * go strictly in order, because both the input's position and the encoder's state carry over from
 * one to the next.
 */
#include "sound/swvenc/swv_writer.h"

#include <algorithm>
#include <limits>

#include "sound/common/swv.h"
#include "sound/common/tool.h"
#include "sound/swvenc/adpcm.h"

namespace sound::swvenc {
namespace {

using SwvDataBlock = std::array<std::uint8_t, swv::blockSize>;

/// The numbers by which a write error tells what was lost.
enum class Stage { zeroBlock, dataBlocks, endBlock };

// Flushing brings out errors of buffered writes while the stage they belong to is still known.
void flushStage(dos::OutputFile& output, Stage stage) {
  if (!output.flush()) fail("\t*** write error ****(%d)\n ", static_cast<int>(stage));
}

/// Even an empty sound has one data block, and nothing behind a loop's end is ever played.
std::uint64_t dataBlockCount(const Source& source) {
  // Rounds up: 57 samples take 3 blocks of 28.
  const std::uint64_t whole =
      std::max<std::uint64_t>(1, (source.sampleCount + swv::blockSamples - 1) / swv::blockSamples);
  // The block that holds the loop's end is the last one: an end at 30 gives 30 / 28 + 1 = 2
  // blocks.
  return source.loop ? std::min(whole, source.loop->end / swv::blockSamples + 1) : whole;
}

std::size_t samplesInBlock(const Source& source, std::uint64_t index) {
  // Of 57 samples, block 2 gets 57 - 56 = 1. The index must be below `dataBlockCount`, or the
  // subtraction could wrap around.
  return std::min<std::uint64_t>(swv::blockSamples, source.sampleCount - index * swv::blockSamples);
}

[[noreturn]] void failToRead(const Source& source, std::uint64_t index) {
  const std::size_t count = samplesInBlock(source, index);
  fail(count < swv::blockSamples ? "Err in rading last block of sound data chunk(1:%d.%d)\n"
                                 : "Err in rading AIFF sound data chunk(2:%d.%d)\n",
       swv::blockSamples, count);
}

/// Fails when the sound's chunk, or the file, ends within the blocks that are to be encoded.
void checkLength(const dos::InputFile& input, const Source& source) {
  // An offset beyond the file's end gives 0 here instead of wrapping around.
  const std::uint64_t inFile = input.size() - std::min(source.offset, input.size());
  const std::uint64_t present = std::min(source.size, inFile) / sampleSize;
  const std::uint64_t wholeBlocks = present / swv::blockSamples;
  // Both tests are needed. A complete sound may end in a partial block, and a looped one may lack
  // samples that are not encoded: with a loop end at 50, two whole blocks are enough, whatever the
  // sample count says.
  if (present < source.sampleCount && wholeBlocks < dataBlockCount(source)) {
    failToRead(source, wholeBlocks);
  }
}

/// The samples of a block, filled up with silence at the sound's end.
Samples readSamples(dos::InputFile& input, const Source& source, std::uint64_t index) {
  std::array<std::uint8_t, swv::blockSamples * sampleSize> bytes{};
  const dos::ByteSpan wanted =
      dos::ByteSpan(bytes).first(samplesInBlock(source, index) * sampleSize);
  // The index only sets how much to read; the input must already stand at this block's first
  // sample.
  if (input.read(wanted) != wanted.size()) failToRead(source, index);

  Samples samples;
  for (std::size_t n = 0; n < samples.size(); ++n) {
    const std::size_t at = n * sampleSize;
    samples[n] = static_cast<std::int16_t>(source.bigEndian ? dos::loadBe16(bytes, at)
                                                            : dos::loadLe16(bytes, at));
  }
  return samples;
}

std::uint8_t flagsOf(const Source& source, std::uint64_t index, bool last) {
  if (!source.loop) {
    // A full last block gets no flag, since the closing block behind it ends the sound: with 57
    // samples block 2 is partial, but with 56 none is.
    const bool partial = (index + 1) * swv::blockSamples > source.sampleCount;
    return partial ? swv::endFlag : 0;
  }
  std::uint8_t flags = swv::loopingFlag;
  // A loop can only start at a block's edge, so the start is rounded down: sample 100 lies in
  // block 3, which starts at 84.
  if (index == source.loop->start / swv::blockSamples) flags |= swv::loopStartFlag;
  if (last) flags |= swv::endFlag;
  return flags;
}

// Negative values keep the low four bits of their two's complement: -8 and 7 give 0x87.
std::uint8_t nibbles(int high, int low) {
  return static_cast<std::uint8_t>(high << 4 | (low & 15));
}

SwvDataBlock pack(const EncodedBlock& encoded, std::uint8_t flags) {
  SwvDataBlock block{nibbles(encoded.predictor, encoded.shift), flags};
  for (std::size_t k = 0; k < swv::blockSamples / 2; ++k) {
    // The earlier sample of each pair goes into the low four bits.
    block[2 + k] = nibbles(encoded.values[2 * k + 1], encoded.values[2 * k]);
  }
  return block;
}

void WriteSwvDataBlocks(dos::InputFile& input, const Source& source, dos::OutputFile& output) {
  SwvDataBlock block{};
  output.write(block);
  flushStage(output, Stage::zeroBlock);

  EncoderState state;
  const std::uint64_t count = dataBlockCount(source);
  // An output error ends the loop early, and the flush behind it reports the failure.
  for (std::uint64_t index = 0; index < count && !output.error(); ++index) {
    const Samples samples = readSamples(input, source, index);
    block = pack(EncodeBlock(samples, state), flagsOf(source, index, index + 1 == count));
    output.write(block);
  }
  flushStage(output, Stage::dataBlocks);

  // A looped sound ends with its last data block, which carries the end flag. The closing block of
  // other sounds reuses the predictor and shift byte of the last data block, with all its values
  // zero.
  if (source.loop) return;
  // Silence that loops on itself.
  output.write(SwvDataBlock{block[0], swv::endFlag | swv::loopingFlag | swv::loopStartFlag});
  flushStage(output, Stage::endBlock);
}

dos::Bytes SwvFileHeader(std::uint32_t dataSize, std::uint32_t rate, std::string_view name) {
  dos::Bytes header(swv::magic.begin(), swv::magic.end());
  for (const std::uint32_t word : {swv::version, 0U, dataSize, rate}) dos::appendBe32(header, word);
  // The first resize fills up with zeros to the name's field; the second pads a short name or cuts
  // a long one.
  header.resize(swv::headerSize - swv::nameSize);
  dos::append(header, dos::asBytes(name));
  header.resize(swv::headerSize);
  return header;
}

}  // namespace

void writeSwv(dos::InputFile& input, const Source& source, std::string_view name,
              dos::OutputFile& output) {
  // This must match what `WriteSwvDataBlocks` writes: 57 samples without a loop make 1 + 3 + 1 = 5
  // blocks.
  const std::uint64_t blockCount = 1 + dataBlockCount(source) + (source.loop ? 0 : 1);
  const std::uint64_t dataSize = blockCount * swv::blockSize;
  if (dataSize > std::numeric_limits<std::uint32_t>::max()) {
    fail("\n\t*** The sound is too long for an SWV file.\n");
  }
  checkLength(input, source);

  // The header comes last, so that an unfinished file does not pass for a waveform.
  output.write(dos::Bytes(swv::headerSize));
  // One seek is enough, as the blocks are read one behind the other.
  input.seek(source.offset);
  WriteSwvDataBlocks(input, source, output);
  // The header has the size of the zeros written at the start, so it replaces them without
  // touching the blocks.
  output.seek(0);
  output.write(SwvFileHeader(static_cast<std::uint32_t>(dataSize), source.rate, name));
  if (!output.close()) fail("\t*** write error (FF) ***");
}

}  // namespace sound::swvenc

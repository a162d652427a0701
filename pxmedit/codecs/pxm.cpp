/*
 * Reads and writes PXM files: a file header, a block of colour tables at 4 and 8 bits, then the
 * image block. The reader's Begin walks the headers and notes where the data lies, so that Decode
 * can seek straight to a row. The writer's Begin leaves room for the colours, Encode gathers them
 * while it appends rows, and Complete goes back to store them. writePxmOrigins uses the reader to
 * find the blocks, then patches their headers in place.
 */
#include "pxmedit/codecs/pxm.h"

#include <algorithm>
#include <array>

#include "platform/classlib/archive.h"
#include "pxmedit/codecs/row_coding.h"

namespace codecs {
namespace {

constexpr std::uint32_t fileId = 0x10;
constexpr std::uint32_t fileHeaderSize = 8;
constexpr std::uint32_t modeMask = 7;
constexpr std::uint32_t clutFlag = 8;
// Indexed by the mode bits of the flags, so the order is part of the format.
constexpr std::array depthOfMode{4, 8, 16, 24, PxmImageFile::mixedDepth};

constexpr std::uint32_t blockHeaderSize = 12;
constexpr std::uint32_t originOffset = 4;
constexpr std::uint32_t maxClutBlock = 0xFFFF;
constexpr int unitSize = 2;
constexpr std::uint16_t semiTransparent = 0x8000;

/// Both blocks are rectangles of 16-bit units under the same header.
struct BlockHeader {
  std::uint32_t length;
  Origin origin;
  int units;
  int lines;
};

std::optional<BlockHeader> readBlockHeader(classlib::CFile& file) {
  std::array<std::uint8_t, blockHeaderSize> bytes{};
  if (!file.Read(bytes)) return std::nullopt;
  return BlockHeader{dos::loadLe32(bytes),
                     {dos::loadLe16(bytes, 4), dos::loadLe16(bytes, 6)},
                     dos::loadLe16(bytes, 8),
                     dos::loadLe16(bytes, 10)};
}

// Counts in 64 bits, so that a size too large for the length field can be compared with its limit
// before it is cut down.
std::uint64_t blockLength(std::uint64_t units, std::uint64_t lines) {
  return blockHeaderSize + unitSize * units * lines;
}

void writeBlockHeader(classlib::CArchive& archive, Origin origin, std::size_t units, int lines) {
  archive.Long(blockLength(units, lines)).Word(origin.x).Word(origin.y).Word(units).Word(lines);
}

// Modes 0 to 4 give the flags 8, 9, 2, 3 and 4: only the two indexed depths have a colour block.
std::uint32_t flagsOfMode(std::size_t mode) {
  return static_cast<std::uint32_t>(mode) | (depthOfMode[mode] <= 8 ? clutFlag : 0);
}

}  // namespace

bool PxmReader::Begin() {
  std::array<std::uint8_t, fileHeaderSize> head{};
  if (!Read(head) || dos::loadLe32(head) != fileId) return false;
  const std::uint32_t flags = dos::loadLe32(head, 4);
  const std::size_t mode = flags & modeMask;
  // The flags must match exactly. Mode 2 with the colour block flag, 0x0A, is refused, and so is
  // any higher bit.
  if (mode >= depthOfMode.size() || flags != flagsOfMode(mode)) return false;
  Recognize();
  depth = depthOfMode[mode];
  width = height = clutWidth = clutCount = 0;
  clutPosition = clutDataSize = 0;
  if (depth == mixedDepth) return true;
  if (depth <= 8 && !ReadClutBlock()) return false;

  const auto block = readBlockHeader(*this);
  if (!block) return false;
  imageOrigin = block->origin;
  bytesPerRow = block->units * unitSize;
  // The file stores units, not pixels, so padding can count as width: 5 pixels at 4 bits fill 4
  // bytes and read back as 8. At 24 bits the spare byte is dropped: 10 bytes give 3 pixels.
  width = bytesPerRow * 8 / depth;
  height = block->lines;
  imagePosition = static_cast<std::uint32_t>(GetPosition());
  rowBytes_.assign(bytesPerRow, 0);
  return true;
}

bool PxmReader::ReadClutBlock() {
  const int colors = 1 << depth;
  const auto block = readBlockHeader(*this);
  if (!block || block->length % unitSize != 0 || block->length > maxClutBlock) return false;
  // The tables are sized by the depth, not by the stored width. One table at 4 bits needs 12 + 32
  // = 44 bytes. This also keeps the subtraction below from wrapping and the loop within the
  // entries.
  if (block->lines == 0 || block->length < blockLength(colors, block->lines)) return false;
  dos::Bytes entries(block->length - blockHeaderSize);
  // Taking the whole block, even one longer than its tables, leaves the file at the image block's
  // header.
  if (!Read(entries)) return false;

  clutPosition = fileHeaderSize + blockHeaderSize;
  clutDataSize = block->length - blockHeaderSize;
  paletteOrigin = block->origin;
  clutWidth = block->units;
  clutCount = block->lines;
  palette.emplace(colors, clutCount);
  std::size_t at = 0;
  for (int table = 0; palette->SelectTable(table); ++table) {
    for (int index = 0; index < colors; ++index, at += unitSize) {
      palette->SetColor(index, fromWord(dos::loadLe16(entries, at), ChannelOrder::rgb));
    }
  }
  // The loop has moved through the tables, and rows are to be decoded with the first.
  return palette->SelectTable(0);
}

bool PxmReader::Decode(int y, PixelRow& row) {
  if (!Seek(imagePosition + std::uint64_t{rowBytes_.size()} * y) || !Read(rowBytes_)) return false;
  if (palette) {
    decodeIndexed(rowBytes_, depth, BitOrder::lowFirst, *palette, firstPixels(row, width));
  } else if (depth == 24) {
    decodeTriples(rowBytes_, ChannelOrder::rgb, firstPixels(row, width));
  } else {
    for (int x = 0; x < width; ++x) {
      row.SetPixel(x, fromWord(dos::loadLe16(rowBytes_, x * unitSize), ChannelOrder::rgb));
    }
  }
  return true;
}

bool PxmWriter::CanHold() const {
  if ((depth != 4 && depth != 8 && depth != 16 && depth != 24) || !SidesWithin()) return false;
  // At 8 bits up to 127 tables fit: they make 65036 bytes, and 128 would make 65548.
  if (depth <= 8 && (clutCount < 1 || blockLength(1U << depth, clutCount) > maxClutBlock)) {
    return false;
  }
  const std::uint64_t units = rowSize(width, depth, unitSize) / unitSize;
  return units <= UINT16_MAX && height <= UINT16_MAX && blockLength(units, height) <= UINT32_MAX;
}

bool PxmWriter::Begin() {
  classlib::CArchive archive(*this);
  // Relies on a depth that CanHold accepts, since any other would give no mode or the mixed one.
  const auto mode = std::find(depthOfMode.begin(), depthOfMode.end(), depth) - depthOfMode.begin();
  archive.Long(fileId).Long(flagsOfMode(mode));
  if (depth <= 8) {
    const int colors = 1 << depth;
    palette.emplace(colors, clutCount);
    writeBlockHeader(archive, paletteOrigin, colors, clutCount);
    archive.Zeros(unitSize * colors * clutCount);
  }
  rowBytes_.assign(rowSize(width, depth, unitSize), 0);
  writeBlockHeader(archive, imageOrigin, rowBytes_.size() / unitSize, height);
  return true;
}

void PxmWriter::Complete() {
  if (!palette || !Seek(fileHeaderSize + blockHeaderSize)) return;
  classlib::CArchive archive(*this);
  for (int table = 0; palette->SelectTable(table); ++table) {
    for (int index = 0; const auto color = palette->GetColor(index); ++index) {
      archive.Word(ColorWord(*color));
    }
  }
}

bool PxmWriter::Encode(int /*y*/, const PixelRow& row) {
  if (palette) {
    // Source indices are kept only if the source was no deeper than this file, as an index from 8
    // bits may not fit in 4. Pixels without an index are looked up by colour.
    encodeIndexed(firstPixels(row, width), {depth, BitOrder::lowFirst, depth >= row.sourceDepth},
                  *palette, rowBytes_);
  } else if (depth == 24) {
    encodeTriples(firstPixels(row, width), ChannelOrder::rgb, rowBytes_);
  } else {
    for (int x = 0; x < width; ++x) {
      dos::storeLe16(rowBytes_, x * unitSize, ColorWord(row.pixels[x].color));
    }
  }
  return Write(rowBytes_);
}

std::uint16_t PxmWriter::ColorWord(Color color) const {
  const std::uint16_t word = toWord(color, ChannelOrder::rgb);
  // Black is judged after rounding to five bits a channel, so 7, 7, 7 counts as black too. It gets
  // the bit unless transparentBlack is set; other colours get it only with translucent.
  const bool marked = word == 0 ? !transparentBlack : translucent;
  return marked ? word | semiTransparent : word;
}

bool writePxmOrigins(std::string_view name, Origin image, Origin palette) {
  PxmReader reader;
  if (!reader.Open(name, classlib::CFile::modeRead)) return false;
  classlib::CFile file;
  // A mixed file is turned away because Begin finds no image position for it.
  if (reader.depth == PxmImageFile::mixedDepth || !file.Open(name, classlib::CFile::modeWrite)) {
    return false;
  }
  const auto patch = [&file](std::uint32_t dataPosition, Origin origin) {
    // The origin lies in the block header, before the data: for colours at 20 it is at 20 - 12 + 4
    // = 12.
    if (!file.Seek(dataPosition - blockHeaderSize + originOffset)) return false;
    classlib::CArchive(file).Word(origin.x).Word(origin.y);
    return true;
  };
  return (!reader.palette || patch(reader.clutPosition, palette)) &&
         patch(reader.imagePosition, image) && file.Close();
}

}  // namespace codecs

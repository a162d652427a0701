/*
 * Reads and writes bitmap files one row at a time. Begin() sets pixelOffset_ and sizes rowBytes_,
 * and SeekRow() needs both to find a row. The writer's Begin() leaves zeros in the palette's
 * place, which Complete() overwrites with the colours that the palette holds by then.
 */
#include "pxmedit/codecs/bmp.h"

#include <array>
#include <cstdlib>

#include "platform/classlib/archive.h"
#include "pxmedit/codecs/row_coding.h"

namespace codecs {
namespace {

constexpr std::uint16_t signature = 0x4D42;  // "BM"
constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;  // later versions only add fields
constexpr std::uint32_t quadSize = 4;
constexpr int rowUnit = 4;

/// A header that claims more than this is believed only if the file holds all its pixels.
constexpr int plausibleSide = 0xFFFF;

// 8 bits give 14 + 40 + 1024 = 1078; 24 bits, which have no palette, give 54.
std::uint32_t pixelOffsetFor(int bits) {
  return fileHeaderSize + infoHeaderSize + (bits <= 8 ? quadSize << bits : 0);
}

}  // namespace

bool BmpImageFile::SeekRow(int y) {
  return Seek(pixelOffset_ + std::uint64_t{rowBytes_.size()} * (topDown_ ? y : height - 1 - y));
}

bool BmpReader::Begin() {
  std::array<std::uint8_t, fileHeaderSize + 4> head{};
  if (!Read(head) || dos::loadLe16(head) != signature) return false;
  Recognize();
  pixelOffset_ = dos::loadLe32(head, 10);
  const std::uint64_t headersEnd = std::uint64_t{fileHeaderSize} + dos::loadLe32(head, 14);

  std::array<std::uint8_t, infoHeaderSize> info{};
  if (headersEnd < fileHeaderSize + infoHeaderSize) return false;
  if (!Seek(fileHeaderSize) || !Read(info)) return false;
  const auto storedHeight = static_cast<std::int32_t>(dos::loadLe32(info, 8));
  // INT32_MIN has no positive counterpart, so std::abs() could not take it.
  if (storedHeight == INT32_MIN) return false;
  width = static_cast<std::int32_t>(dos::loadLe32(info, 4));
  height = std::abs(storedHeight);
  topDown_ = storedHeight < 0;
  depth = dos::loadLe16(info, 14);
  compressed_ = dos::loadLe32(info, 16) != 0;
  // Leaves the depth unchecked and rowBytes_ empty, which is why Decode() tests compressed_ first.
  if (compressed_) return true;

  if (depth != 1 && depth != 4 && depth != 8 && depth != 24) return false;
  if (!SidesWithin() || pixelOffset_ < headersEnd) return false;
  const std::uint64_t stride = rowSize(width, depth, rowUnit);
  // Keeps a false header from causing a huge allocation. 70000 x 10 pixels at 24 bits take 210000
  // bytes a row, so a file shorter than 2100000 bytes is refused.
  if (!SidesWithin(plausibleSide) && stride > GetLength() / height) return false;
  rowBytes_.assign(stride, 0);
  return depth == 24 || (Seek(headersEnd) && ReadPalette(dos::loadLe32(info, 32)));
}

bool BmpReader::ReadPalette(std::uint32_t colorsUsed) {
  const std::uint32_t colors = 1U << depth;
  // A count of zero, or one too large, stands for a full table. If 16 of 256 colours are stored,
  // 64 bytes are read and the other 240 entries are added as black, so that any index a pixel can
  // hold has an entry.
  const std::uint32_t stored = colorsUsed == 0 || colorsUsed > colors ? colors : colorsUsed;
  dos::Bytes quads(colors * quadSize);
  if (!Read(dos::ByteSpan(quads).first(stored * quadSize))) return false;
  palette.emplace(colors);
  for (std::size_t at = 0; at < quads.size(); at += quadSize) {
    palette->AddColor({quads[at + 2], quads[at + 1], quads[at]});
  }
  return true;
}

bool BmpReader::Decode(int y, PixelRow& row) {
  if (compressed_ || !SeekRow(y) || !Read(rowBytes_)) return false;
  if (palette) {
    decodeIndexed(rowBytes_, depth, BitOrder::highFirst, *palette, firstPixels(row, width));
  } else {
    decodeTriples(rowBytes_, ChannelOrder::bgr, firstPixels(row, width));
  }
  return true;
}

bool BmpWriter::CanHold() const {
  const int bits = StoredDepth();
  // The header keeps the file's size in 32 bits. Dividing by the height avoids a product that
  // might overflow, and Begin() relies on this test when it narrows the image size.
  return (bits == 4 || bits == 8 || bits == 24) && SidesWithin() &&
         rowSize(width, bits, rowUnit) <= (UINT32_MAX - pixelOffsetFor(bits)) / height;
}

bool BmpWriter::Begin() {
  const int bits = StoredDepth();
  if (bits <= 8) palette.emplace(1 << bits);
  pixelOffset_ = pixelOffsetFor(bits);
  rowBytes_.assign(rowSize(width, bits, rowUnit), 0);
  const auto imageSize = static_cast<std::uint32_t>(rowBytes_.size() * height);

  classlib::CArchive archive(*this);
  archive.Word(signature).Long(pixelOffset_ + imageSize).Long(0).Long(pixelOffset_);
  // A positive height means that the bottom row is stored first, which is what SeekRow() assumes
  // while topDown_ is false.
  archive.Long(infoHeaderSize).Long(width).Long(height).Word(1).Word(bits).Long(0).Long(imageSize);
  archive.Zeros(pixelOffset_ - GetPosition());  // resolutions, colour counts, palette
  return true;
}

void BmpWriter::Complete() {
  if (!palette || !Seek(fileHeaderSize + infoHeaderSize)) return;
  classlib::CArchive archive(*this);
  // GetColor() gives nothing past the last entry, so the loop ends after 16 or 256 quads, unused
  // ones included.
  for (int index = 0; const auto color = palette->GetColor(index); ++index) {
    archive.Byte(color->blue).Byte(color->green).Byte(color->red).Byte(0);
  }
}

bool BmpWriter::Encode(int y, const PixelRow& row) {
  if (palette) {
    encodeIndexed(firstPixels(row, width), {depth, BitOrder::highFirst, depth >= row.sourceDepth},
                  *palette, rowBytes_);
  } else {
    encodeTriples(firstPixels(row, width), ChannelOrder::bgr, rowBytes_);
  }
  return SeekRow(y) && Write(rowBytes_);
}

}  // namespace codecs

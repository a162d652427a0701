/*
 * Writes a version 2 PICT file that holds the whole picture in one pixel record, with a colour
 * table at 4 or 8 bits and direct colours at 16. Begin writes what comes before the pixels and
 * settles whether rows are packed, and Encode appends one row a call, whatever its y. Complete
 * ends the list, then goes back for what Begin could not know: the size and the colours. After
 * Begin has made the palette or not, its presence steers the later steps.
 */
#include "platform/classlib/archive.h"
#include "pxmedit/codecs/pack_bits.h"
#include "pxmedit/codecs/pict.h"
#include "pxmedit/codecs/row_coding.h"

namespace codecs {
namespace {

using classlib::CArchive;

constexpr int rowUnit = 4;
constexpr std::uint32_t dotsPerInch = 72 << 16;
constexpr std::uint16_t rectangularRegionSize = 10;
constexpr std::uint32_t directBaseAddress = 0xFF;
constexpr std::uint16_t wordPackType = 3;
constexpr std::uint16_t directPixelType = 16;
constexpr std::uint16_t ditherCopyMode = 0x40;
constexpr std::size_t colorEntrySize = 8;

}  // namespace

// The row-bytes field shares its word with the pixel map flag, so a row has to stay below 0x8000
// bytes. At 16 bits, 16382 pixels take 32764 bytes and pass, while 16383 are padded to 32768 and
// fail.
bool PictWriter::CanHold() const {
  return (depth == 4 || depth == 8 || depth == 16) && SidesWithin(INT16_MAX) &&
         rowSize(width, depth, rowUnit) < pict::pixelMapFlag;
}

bool PictWriter::Begin() {
  if (depth <= 8) palette.emplace(1 << depth);
  rowBytes_.assign(rowSize(width, depth, rowUnit), 0);

  CArchive archive(*this, CArchive::bigEndian);
  archive.Zeros(pict::fileHeaderSize).Word(0);
  WriteBounds();
  archive.Word(pict::version).Word(pict::version2);
  archive.Word(pict::header).Long(0xFFFFFFFF).Long(dotsPerInch).Long(dotsPerInch);
  WriteBounds();
  archive.Long(0).Word(pict::clip).Word(rectangularRegionSize);
  WriteBounds();

  const std::uint16_t packType = palette ? 0 : wordPackType;
  std::uint16_t opcode = palette ? pict::packBitsRect : pict::directBitsRect;
  // Indexed rows too short to pack go in the record that is never packed.
  if (palette && !pict::isPacked(opcode, rowBytes_.size(), depth, packType)) {
    opcode = pict::bitsRect;
  }
  packedRows_ = pict::isPacked(opcode, rowBytes_.size(), depth, packType);
  if (palette) {
    archive.Word(opcode);
    WritePixelMap();
    archive.Long(0).Word(0).Word(palette->ColorsPerTable() - 1);
    colorsPosition_ = GetPosition();
    // The colours are known only after the last row, so zeros hold their place until Complete.
    archive.Zeros(colorEntrySize * palette->ColorsPerTable());
  } else {
    archive.Word(opcode).Long(directBaseAddress);
    WritePixelMap();
  }
  WriteBounds();  // source
  WriteBounds();  // destination
  archive.Word(palette ? 0 : ditherCopyMode);
  return true;
}

void PictWriter::WriteBounds() {
  CArchive(*this, CArchive::bigEndian).Long(0).Word(height).Word(width);
}

void PictWriter::WritePixelMap() {
  CArchive archive(*this, CArchive::bigEndian);
  archive.Word(rowBytes_.size() | pict::pixelMapFlag);
  WriteBounds();
  archive.Word(0).Word(palette ? 0 : wordPackType).Long(0).Long(dotsPerInch).Long(dotsPerInch);
  // Pixel type and size, then the number and size of the components.
  if (palette) {
    archive.Word(0).Word(depth).Word(1).Word(depth);
  } else {
    archive.Word(directPixelType).Word(depth).Word(3).Word(5);
  }
  archive.Long(0).Long(0).Long(0);
}

void PictWriter::Complete() {
  CArchive archive(*this, CArchive::bigEndian);
  // Packed rows can end at an odd position, but an opcode has to start at an even one.
  archive.Zeros(GetPosition() % 2).Word(pict::endOfPicture);
  // The field is too narrow for most pictures, and by custom holds the low bits.
  const auto size = static_cast<std::uint16_t>(GetPosition() - pict::fileHeaderSize);
  // A picture of 70000 bytes is stored as 4464.
  if (Seek(pict::fileHeaderSize)) archive.Word(size);
  if (!palette || !Seek(colorsPosition_)) return;
  for (int index = 0; const auto color = palette->GetColor(index); ++index) {
    archive.Word(index).Word(color->red << 8).Word(color->green << 8).Word(color->blue << 8);
  }
}

bool PictWriter::Encode(int /*y*/, const PixelRow& row) {
  if (palette) {
    // Indices from the source are not kept, as they belong to another palette: colours are looked
    // up in this one.
    encodeIndexed(firstPixels(row, width), {depth, BitOrder::highFirst, false}, *palette,
                  rowBytes_);
  } else {
    for (int x = 0; x < width; ++x) {
      dos::storeBe16(rowBytes_, 2 * x, toWord(row.pixels[x].color, ChannelOrder::bgr));
    }
  }
  if (!packedRows_) return Write(rowBytes_);

  packBits(rowBytes_, pict::elementSize(depth), packed_);
  CArchive archive(*this, CArchive::bigEndian);
  // The count's width goes by the unpacked row, which a reader knows beforehand: 250 bytes take a
  // byte, 252 a word.
  if (rowBytes_.size() > pict::longestByteCountedRow) {
    archive.Word(packed_.size());
  } else {
    archive.Byte(packed_.size());
  }
  return Write(packed_);
}

}  // namespace codecs

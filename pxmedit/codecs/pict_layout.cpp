#include "pxmedit/codecs/pict_layout.h"

#include <algorithm>
#include <array>

#include "pxmedit/codecs/pack_bits.h"
#include "pxmedit/codecs/row_coding.h"

namespace codecs::pict {
namespace {

/// What follows an opcode's fixed bytes.
enum class Tail {
  none,
  byteCounted,
  wordCounted,
  longCounted,
  shape,     // a polygon or region, whose 16-bit size counts itself
  numbered,  // as many words as the opcode's high byte says
  pattern,
  pixels,
};

struct OpcodeRange {
  std::uint16_t last;  // it starts after the one before
  int fixedBytes;
  Tail tail = Tail::none;
};

constexpr auto opcodeRanges = std::to_array<OpcodeRange>({
    {0x00, 0},                     // NOP
    {0x01, 0, Tail::shape},        // Clip
    {0x02, 8},                     // BkPat
    {0x03, 2},                     // TxFont
    {0x04, 1},                     // TxFace
    {0x05, 2},                     // TxMode
    {0x07, 4},                     // SpExtra, PnSize
    {0x08, 2},                     // PnMode
    {0x0A, 8},                     // PnPat, FillPat
    {0x0C, 4},                     // OvSize, Origin
    {0x0D, 2},                     // TxSize
    {0x0F, 4},                     // FgColor, BkColor
    {0x10, 8},                     // TxRatio
    {0x11, 1},                     // Version
    {0x14, 0, Tail::pattern},      // BkPixPat, PnPixPat, FillPixPat
    {0x16, 2},                     // PnLocHFrac, ChExtra
    {0x19, 0},                     // reserved
    {0x1B, 6},                     // RGBFgCol, RGBBkCol
    {0x1C, 0},                     // HiliteMode
    {0x1D, 6},                     // HiliteColor
    {0x1E, 0},                     // DefHilite
    {0x1F, 6},                     // OpColor
    {0x20, 8},                     // Line
    {0x21, 4},                     // LineFrom
    {0x22, 6},                     // ShortLine
    {0x23, 2},                     // ShortLineFrom
    {0x27, 0, Tail::wordCounted},  // reserved
    {0x28, 4, Tail::byteCounted},  // LongText
    {0x2A, 1, Tail::byteCounted},  // DHText, DVText
    {0x2B, 2, Tail::byteCounted},  // DHDVText
    {0x2F, 0, Tail::wordCounted},  // reserved
    {0x37, 8},                     // frame, paint, erase, invert and fill a Rect
    {0x3F, 0},                     // SameRect
    {0x47, 8},                     // RRect
    {0x4F, 0},                     // SameRRect
    {0x57, 8},                     // Oval
    {0x5F, 0},                     // SameOval
    {0x67, 12},                    // Arc
    {0x6F, 4},                     // SameArc
    {0x77, 0, Tail::shape},        // Poly
    {0x7F, 0},                     // SamePoly
    {0x87, 0, Tail::shape},        // Rgn
    {0x8F, 0},                     // SameRgn
    {0x91, 0, Tail::pixels},       // BitsRect, BitsRgn
    {0x97, 0, Tail::wordCounted},  // reserved
    {0x99, 0, Tail::pixels},       // PackBitsRect, PackBitsRgn
    {0x9A, 4, Tail::pixels},       // DirectBitsRect
    {0x9F, 0, Tail::wordCounted},  // reserved
    {0xA0, 2},                     // ShortComment
    {0xA1, 2, Tail::wordCounted},  // LongComment
    {0xAF, 0, Tail::wordCounted},  // reserved, as is all the rest but the header
    {0xCF, 0},
    {0xFF, 0, Tail::longCounted},
    {0x7FFF, 0, Tail::numbered},
    {0x80FF, 0},
    {0xFFFF, 0, Tail::longCounted},
});

constexpr std::uint16_t version1Mark = 0x1101;
/// A header of this version states the picture's own resolution and its rectangle in those pixels.
constexpr std::uint16_t extendedHeader = 0xFFFE;
constexpr std::uint64_t headerSize = 24;
constexpr std::uint16_t indexByPlace = 0x8000;  // in a colour table's flags
constexpr std::uint16_t pixelPattern = 1;
constexpr std::uint16_t ditherPattern = 2;

/// Big-endian fields. Past the end of the file they are zero, and `ended` is set.
class Fields {
 public:
  explicit Fields(classlib::CFile& file) : file_(file) {}

  std::uint8_t byte() { return next<1>()[0]; }
  std::uint16_t word() { return dos::loadBe16(next<2>()); }
  std::uint32_t longWord() { return dos::loadBe32(next<4>()); }

  Rect rect() {
    const auto side = [this] { return static_cast<std::int16_t>(word()); };
    return {side(), side(), side(), side()};
  }

  void skip(std::uint64_t count) {
    const std::uint64_t position = file_.GetPosition() + count;
    if (position > file_.GetLength() || !file_.Seek(position)) ended = true;
  }

  void skipShape() { skip(std::max(word() - 2, 0)); }

  bool ended = false;

 private:
  template <std::size_t size>
  std::array<std::uint8_t, size> next() {
    std::array<std::uint8_t, size> bytes{};
    if (!file_.Read(bytes)) ended = true;
    return bytes;
  }

  classlib::CFile& file_;
};

bool hasReadableRows(const Band& band) {
  return band.bounds.empty() || rowSize(band.bounds.width(), band.depth, 1) <= band.rowBytes;
}

bool isReadable(const Band& band) {
  const Rect& source = band.source;
  const Rect& bounds = band.bounds;
  const bool inside = !source.empty() && source.top >= bounds.top && source.left >= bounds.left &&
                      source.bottom <= bounds.bottom && source.right <= bounds.right;
  return isReadableDepth(band.depth) && hasReadableRows(band) &&
         (inside || band.destination.empty());
}

class Walker {
 public:
  explicit Walker(classlib::CFile& file) : file_(file), in_(file) {}

  std::optional<Layout> walk() {
    in_.skip(fileHeaderSize + 2);
    layout_.frame = in_.rect();
    const std::uint64_t start = file_.GetPosition();
    const std::array marks{in_.word(), in_.word(), in_.word()};
    const bool wide = marks == std::array<std::uint16_t, 3>{version, version2, header};
    if (in_.ended || (!wide && marks[0] != version1Mark) || !file_.Seek(start)) return std::nullopt;

    while (layout_.ending == Ending::complete) {
      if (wide) in_.skip(file_.GetPosition() % 2);
      const std::uint16_t opcode = wide ? in_.word() : in_.byte();
      if (in_.ended) {
        layout_.ending = Ending::truncated;
      } else if (opcode == endOfPicture) {
        break;
      } else {
        passOver(opcode);
      }
    }
    return std::move(layout_);
  }

 private:
  void passOver(std::uint16_t opcode) {
    if (opcode == header) return readHeader();
    const OpcodeRange& range =
        *std::partition_point(opcodeRanges.begin(), opcodeRanges.end(),
                              [opcode](const OpcodeRange& each) { return each.last < opcode; });
    in_.skip(range.fixedBytes);
    switch (range.tail) {
      case Tail::none:
        return;
      case Tail::byteCounted:
        return in_.skip(in_.byte());
      case Tail::wordCounted:
        return in_.skip(in_.word());
      case Tail::longCounted:
        return in_.skip(in_.longWord());
      case Tail::shape:
        return in_.skipShape();
      case Tail::numbered:
        return in_.skip(2 * (opcode >> 8));
      case Tail::pattern:
        return skipPattern(opcode);
      case Tail::pixels:
        return readBand(opcode);
    }
  }

  /// An extended header puts the records in its rectangle's pixels; the frame is in 72-dpi units.
  void readHeader() {
    const std::uint64_t end = file_.GetPosition() + headerSize;
    if (in_.word() == extendedHeader) {
      in_.skip(2 + 8);  // reserved, then the horizontal and vertical resolutions
      const Rect source = in_.rect();
      if (!in_.ended && !source.empty()) layout_.frame = source;
    }
    in_.skip(end - file_.GetPosition());
  }

  void skipPattern(std::uint16_t opcode) {
    const std::uint16_t type = in_.word();
    if (type == ditherPattern) in_.skip(8 + 6);  // a one-bit pattern, then the colour
    if (type != pixelPattern) return;
    in_.skip(8);
    Band pattern = readBounds(in_.word());
    const std::uint16_t packType = readPixelMap(pattern);
    pattern.packed = isPacked(opcode, pattern.rowBytes, pattern.depth, packType);
    readColors(pattern);
    skipRows(pattern);
  }

  void readBand(std::uint16_t opcode) {
    const std::uint16_t rowBytesField = in_.word();
    Band band = readBounds(rowBytesField);
    std::uint16_t packType = 0;
    if (opcode == directBitsRect) {
      packType = readPixelMap(band);
    } else if ((rowBytesField & pixelMapFlag) != 0) {
      packType = readPixelMap(band);
      readColors(band);
    } else {
      band.colors = {{255, 255, 255}, {0, 0, 0}};
    }
    band.packed = isPacked(opcode, band.rowBytes, band.depth, packType);
    band.source = in_.rect();
    band.destination = in_.rect();
    in_.skip(2);  // transfer mode
    if (opcode == bitsRgn || opcode == packBitsRgn) in_.skipShape();
    if (in_.ended) return;

    band.position = file_.GetPosition();
    if (isReadable(band) && (band.depth == 16 || !band.colors.empty())) {
      skipRows(band);
    } else {
      layout_.ending = Ending::unreadable;
    }
    layout_.bands.push_back(std::move(band));
  }

  Band readBounds(std::uint16_t rowBytesField) {
    Band band;
    band.rowBytes = rowBytesField & ~pixelMapFlag;
    band.bounds = in_.rect();
    return band;
  }

  /// Returns the pack type.
  std::uint16_t readPixelMap(Band& band) {
    in_.skip(2);  // version
    const std::uint16_t packType = in_.word();
    in_.skip(14);  // pack size, resolutions, pixel type
    band.depth = in_.word();
    in_.skip(16);  // components, plane bytes, table handle, reserved
    return packType;
  }

  void readColors(Band& band) {
    in_.skip(4);  // seed
    const bool byPlace = (in_.word() & indexByPlace) != 0;
    const auto count = static_cast<std::uint16_t>(in_.word() + 1);
    const auto channel = [this] { return static_cast<std::uint8_t>(in_.word() >> 8); };
    for (std::size_t place = 0; place < count && !in_.ended; ++place) {
      const std::size_t value = in_.word();
      const Color color{channel(), channel(), channel()};
      const std::size_t index = byPlace ? place : value;
      if (index >= mostColors) continue;
      if (index >= band.colors.size()) band.colors.resize(index + 1);
      band.colors[index] = color;
    }
  }

  void skipRows(const Band& band) {
    if (!hasReadableRows(band)) in_.ended = true;
    if (band.bounds.empty()) return;
    if (!band.packed) return in_.skip(std::uint64_t{band.rowBytes} * band.bounds.height());
    for (int y = 0; y < band.bounds.height() && !in_.ended; ++y) {
      in_.ended = !readRow(file_, band, row_);
    }
  }

  classlib::CFile& file_;
  Fields in_;
  Layout layout_;
  dos::Bytes row_;
};

}  // namespace

std::optional<Layout> readLayout(classlib::CFile& file) { return Walker(file).walk(); }

bool readRow(classlib::CFile& file, const Band& band, dos::Bytes& row) {
  if (!band.packed) {
    row.resize(band.rowBytes);
    return file.Read(row);
  }
  row.resize(rowSize(band.bounds.width(), band.depth, 1));
  Fields in(file);
  dos::Bytes packed;
  // A row whose bytes run out goes on under the next count.
  for (dos::ByteSpan rest = row; !rest.empty();) {
    packed.resize(band.rowBytes > longestByteCountedRow ? in.word() : in.byte());
    if (in.ended || !file.Read(packed)) return false;
    rest = rest.subspan(unpackBits(packed, elementSize(band.depth), rest));
  }
  return true;
}

}  // namespace codecs::pict

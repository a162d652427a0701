// Where the pixels of a PICT file are. A picture is a list of drawing commands, and its pixels may
// come in any number of records, so the whole list is walked before the first row is read.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/classlib/file.h"
#include "pxmedit/codecs/pixel_row.h"

namespace codecs::pict {

inline constexpr std::uint32_t fileHeaderSize = 512;

enum Opcode : std::uint16_t {
  clip = 0x01,
  version = 0x11,
  bitsRect = 0x90,
  bitsRgn = 0x91,
  packBitsRect = 0x98,
  packBitsRgn = 0x99,
  directBitsRect = 0x9A,
  endOfPicture = 0xFF,
  header = 0x0C00,
};

inline constexpr std::uint16_t version2 = 0x02FF;

/// In the row-bytes field: a pixel map follows, not a one-bit bitmap.
inline constexpr std::uint16_t pixelMapFlag = 0x8000;
inline constexpr std::size_t shortestPackedRow = 8;
/// A longer row has a 16-bit count before its packed bytes.
inline constexpr std::size_t longestByteCountedRow = 250;
inline constexpr std::size_t mostColors = 256;

constexpr bool isReadableDepth(int depth) {
  return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
}

constexpr std::size_t elementSize(int depth) { return depth == 16 ? 2 : 1; }

/// A pixel map's pack type that leaves its rows as they are.
inline constexpr std::uint16_t unpackedType = 1;

/// Whether the rows of a pixel record are packed, by its opcode, its row bytes and, where it has a
/// pixel map, its depth and pack type.
constexpr bool isPacked(std::uint16_t opcode, std::size_t rowBytes, int depth,
                        std::uint16_t packType) {
  if (opcode == bitsRect || opcode == bitsRgn) return false;
  return rowBytes >= shortestPackedRow && !(depth == 16 && packType == unpackedType);
}

struct Rect {
  [[nodiscard]] int width() const { return right - left; }
  [[nodiscard]] int height() const { return bottom - top; }
  [[nodiscard]] bool empty() const { return width() <= 0 || height() <= 0; }

  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

/// One pixel record: its rows cover `bounds`, of which `source` is shown at `destination`.
struct Band {
  Rect bounds;
  Rect source;
  Rect destination;
  int depth = 1;
  std::size_t rowBytes = 0;
  bool packed = false;
  std::vector<Color> colors;   ///< Up to the highest index that its table names.
  std::uint64_t position = 0;  ///< Of its first row.
};

enum class Ending {
  complete,
  truncated,   ///< More records may have been lost.
  unreadable,  ///< The last band is of a kind that cannot be read, nor even passed over.
};

struct Layout {
  Rect frame;
  std::vector<Band> bands;
  Ending ending = Ending::complete;
};

/// None when the file is no PICT file.
std::optional<Layout> readLayout(classlib::CFile& file);

/// Reads and unpacks the row at the file's position.
bool readRow(classlib::CFile& file, const Band& band, dos::Bytes& row);

}  // namespace codecs::pict

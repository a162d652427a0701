// What the readers and writers of all picture formats share. A reader turns a file into rows of
// pixels and a writer turns rows into a file; row 0 is the top one.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/classlib/file.h"
#include "pxmedit/codecs/color_table.h"
#include "pxmedit/codecs/pixel_row.h"

namespace codecs {

enum class ImageType { bmp = 1, pxm = 2, pict = 3, rgb = 4 };

// Tables and radio buttons count from 0, in the order of the type codes.
constexpr int typeIndex(ImageType type) { return static_cast<int>(type) - 1; }
constexpr ImageType typeAt(int index) { return static_cast<ImageType>(index + 1); }

/// A place in the console's video memory, in 16-bit units and lines.
struct Origin {
  std::uint16_t x = 0;
  std::uint16_t y = 0;

  bool operator==(const Origin&) const = default;
};

class ImageFile : public classlib::CFile {
 public:
  /// Opens the file and reads or writes its header: readers with modeRead, writers with modeCreate.
  /// A writer that cannot hold its picture refuses before it touches the file.
  bool Open(std::string_view name, OpenMode mode, classlib::CFileException* error = nullptr) final;

  /// Completes a writer's file and puts it in place; false when any of it was lost. A writer that
  /// is dropped without it leaves an earlier file of its name as it was.
  bool Close() final;

  /// The row has to have room for `width` pixels.
  bool ReadRow(int y, PixelRow& row);
  bool WriteRow(int y, const PixelRow& row);

  /// Copies the current table, as far as it fits. False when either image has no palette.
  static bool CopyPalette(const ImageFile& source, ImageFile& destination);
  bool UseFixedPalette();

  /// After a reader's Open: whether the file is of its format, even if it was refused.
  [[nodiscard]] bool Recognized() const { return recognized_; }

  const ImageType type;
  // A reader's Open sets these; a writer's caller sets them before Open.
  int width = 0;
  int height = 0;
  int depth = 0;
  /// From Open to Close, for pictures of up to 8 bits. A writer's is filled before the first row.
  std::optional<ColorTable> palette;

 protected:
  explicit ImageFile(ImageType imageType, int imageDepth = 0)
      : type(imageType), depth(imageDepth) {}

  void Recognize() { recognized_ = true; }

  /// Whether width and height both lie between 1 and `limit`.
  [[nodiscard]] bool SidesWithin(int limit = INT_MAX) const;

 private:
  // A format's share of Open, Close, ReadRow and WriteRow.

  /// Whether the format can hold what the caller has set.
  [[nodiscard]] virtual bool CanHold() const { return true; }
  /// Reads or writes the header.
  virtual bool Begin() = 0;
  /// Writes what is still owed.
  virtual void Complete() {}
  virtual bool Decode(int /*y*/, PixelRow& /*row*/) { return false; }
  virtual bool Encode(int /*y*/, const PixelRow& /*row*/) { return false; }

  bool recognized_ = false;
};

}  // namespace codecs

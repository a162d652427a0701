// A palette: one or more tables of colours, all of one size, of which one is current.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pxmedit/codecs/pixel_row.h"

namespace codecs {

class ColorTable {
 public:
  /// Every entry starts black and unused. There is always at least one table.
  explicit ColorTable(int colorsPerTable, int tableCount = 1);

  [[nodiscard]] int ColorsPerTable() const { return colorsPerTable_; }
  [[nodiscard]] int TableCount() const { return tableCount_; }

  /// False, and no change, when there is no such table.
  bool SelectTable(int table);

  // All that follows acts on the current table.

  [[nodiscard]] std::optional<Color> GetColor(int index) const {
    if (index < 0 || index >= colorsPerTable_) return std::nullopt;
    return colors_[first_ + index];
  }

  bool SetColor(int index, Color color);

  /// The new entry's index, or noIndex when the table is full.
  int AddColor(Color color);

  /// The lowest used index that holds the colour, or noIndex.
  [[nodiscard]] int FindColor(Color color) const;

  /// The nearest used entry; in a fixed palette, the nearest level of each channel.
  [[nodiscard]] int NearestColor(Color color) const;

  /// FindColor, else NearestColor, fast enough to call for every pixel.
  int IndexFor(Color color);

  /// Fills a table of 16 or 256 colours with a colour cube. False for any other size.
  bool SetFixedPalette();

 private:
  struct Cube;
  struct Answer {
    Color color;
    int index = noIndex;
  };

  int colorsPerTable_;
  int tableCount_;
  std::vector<Color> colors_;
  int first_ = 0;                // of the current table in colors_
  int usedCount_ = 0;            // one past the highest index ever set, in any table
  const Cube* fixed_ = nullptr;  // until an entry is set by hand
  std::vector<Answer> answers_;  // of IndexFor, by a hash of the colour; emptied by any change
};

}  // namespace codecs

/*
 * Keeps palettes and finds the index that suits a colour best. SetColor() is the one place where
 * entries change, so it also drops what was derived from them: the cached answers and the link to
 * a fixed cube. IndexFor() takes the quickest way that is still exact: the cube's level tables,
 * then the cache, then a search of the used entries.
 */
#include "pxmedit/codecs/color_table.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>

namespace codecs {
namespace {

/// The values that one channel takes in a fixed palette.
class Levels {
 public:
  // The values must ascend. Between 0 and 255, a value of 127 goes to the lower level, as 254 <
  // 255, and 128 to the higher.
  constexpr explicit Levels(std::span<const std::uint8_t> values) : values_(values) {
    std::size_t level = 0;
    for (std::size_t value = 0; value < nearest_.size(); ++value) {
      // Halfway between two levels goes to the higher.
      if (level + 1 < values.size() && 2 * value >= 0U + values[level] + values[level + 1]) ++level;
      nearest_[value] = static_cast<std::uint8_t>(level);
    }
  }

  [[nodiscard]] std::span<const std::uint8_t> values() const { return values_; }
  [[nodiscard]] int count() const { return static_cast<int>(values_.size()); }
  [[nodiscard]] int nearest(std::uint8_t value) const { return nearest_[value]; }

 private:
  std::span<const std::uint8_t> values_;
  std::array<std::uint8_t, 256> nearest_{};
};

constexpr std::array<std::uint8_t, 2> twoLevels{0, 255};
constexpr std::array<std::uint8_t, 3> threeLevels{0, 160, 255};
constexpr std::array<std::uint8_t, 6> sixLevels{0, 64, 128, 192, 224, 255};
constexpr std::array<std::uint8_t, 7> sevenLevels{0, 64, 128, 160, 192, 224, 255};

constexpr int answerBits = 14;

std::size_t answerSlot(Color color) {
  const std::uint32_t packed = color.red << 16 | color.green << 8 | color.blue;
  // The product wraps at 32 bits, and its top 14 bits give a slot from 0 to 16383, the size that
  // IndexFor() gives the cache.
  return packed * 0x9E3779B1U >> (32 - answerBits);
}

int squaredDistance(Color a, Color b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

}  // namespace

struct ColorTable::Cube {
  [[nodiscard]] int size() const { return red.count() * others.count() * others.count(); }

  // Numbers the cells as SetFixedPalette() fills them, with blue changing fastest. In the large
  // cube (160, 64, 255) has the levels 3, 1 and 5, which gives (3 * 6 + 1) * 6 + 5 = 119.
  [[nodiscard]] int nearest(Color color) const {
    const int step = others.count();
    return (red.nearest(color.red) * step + others.nearest(color.green)) * step +
           others.nearest(color.blue);
  }

  Levels red;
  Levels others;
};

ColorTable::ColorTable(int colorsPerTable, int tableCount)
    : colorsPerTable_(colorsPerTable),
      tableCount_(std::max(tableCount, 1)),
      colors_(static_cast<std::size_t>(colorsPerTable_) * tableCount_) {}

bool ColorTable::SelectTable(int table) {
  if (table < 0 || table >= tableCount_) return false;
  first_ = table * colorsPerTable_;
  // The cached indices belong to the table that is being left. usedCount_ is kept, so AddColor()
  // goes on from there.
  answers_.clear();
  return true;
}

bool ColorTable::SetColor(int index, Color color) {
  if (index < 0 || index >= colorsPerTable_) return false;
  colors_[first_ + index] = color;
  // Setting entry 20 first makes the black entries 0 to 19 count as used too.
  usedCount_ = std::max(usedCount_, index + 1);
  fixed_ = nullptr;
  answers_.clear();
  return true;
}

int ColorTable::AddColor(Color color) {
  const int index = usedCount_;
  return SetColor(index, color) ? index : noIndex;
}

int ColorTable::FindColor(Color color) const {
  const auto used = std::span(colors_).subspan(first_, usedCount_);
  const auto found = std::find(used.begin(), used.end(), color);
  return found == used.end() ? noIndex : static_cast<int>(found - used.begin());
}

int ColorTable::NearestColor(Color color) const {
  if (fixed_ != nullptr) return fixed_->nearest(color);
  int best = 0;
  int bestDistance = INT_MAX;
  for (int index = 0; index < usedCount_; ++index) {
    const int distance = squaredDistance(colors_[first_ + index], color);
    // The lowest index wins a tie. With no entry used, the answer is 0.
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

int ColorTable::IndexFor(Color color) {
  // With nothing used beyond the cube, an exact match is the nearest cell anyway.
  if (fixed_ != nullptr && usedCount_ == fixed_->size()) return fixed_->nearest(color);

  if (answers_.empty()) answers_.resize(std::size_t{1} << answerBits);
  Answer& answer = answers_[answerSlot(color)];
  // Colours can share a slot, so the stored one is compared, and a different one replaces the
  // answer.
  if (answer.index == noIndex || answer.color != color) {
    const int exact = FindColor(color);
    answer = {color, exact != noIndex ? exact : NearestColor(color)};
  }
  return answer.index;
}

bool ColorTable::SetFixedPalette() {
  // Static, because fixed_ goes on pointing at one of them after the call.
  static constexpr Cube small{Levels(threeLevels), Levels(twoLevels)};
  static constexpr Cube large{Levels(sevenLevels), Levels(sixLevels)};
  if (colorsPerTable_ != 16 && colorsPerTable_ != 256) return false;

  // The small cube fills 3 * 2 * 2 = 12 of 16 entries, the large one 7 * 6 * 6 = 252 of 256; the
  // rest stay as they were.
  const Cube& cube = colorsPerTable_ == 16 ? small : large;
  int index = 0;
  for (const std::uint8_t red : cube.red.values()) {
    for (const std::uint8_t green : cube.others.values()) {
      for (const std::uint8_t blue : cube.others.values()) SetColor(index++, {red, green, blue});
    }
  }
  // Has to follow the loop, since SetColor() clears it.
  fixed_ = &cube;
  return true;
}

}  // namespace codecs

// Points and rectangles, in units of video memory or in pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace layout {

struct Point {
  int x = 0;
  int y = 0;

  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  bool operator==(const Point&) const = default;
};

/// The right and bottom edges lie just outside.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  [[nodiscard]] constexpr int width() const { return right - left; }
  [[nodiscard]] constexpr int height() const { return bottom - top; }
  [[nodiscard]] constexpr bool empty() const { return width() <= 0 || height() <= 0; }

  [[nodiscard]] constexpr bool contains(Point point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }
  [[nodiscard]] constexpr bool contains(const Rect& other) const {
    return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
  }

  [[nodiscard]] constexpr Rect moved(Point offset) const {
    return {left + offset.x, top + offset.y, right + offset.x, bottom + offset.y};
  }
  [[nodiscard]] constexpr Rect intersected(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }

  bool operator==(const Rect&) const = default;
};

/// One unit across is a 16-bit word; one unit down is a line.
inline constexpr Rect videoMemory{0, 0, 1024, 512};

/// The nearest point that a signed 16-bit origin can name, in the video memory or not.
constexpr Point limited(Point point) {
  return {std::clamp(point.x, INT16_MIN, INT16_MAX), std::clamp(point.y, INT16_MIN, INT16_MAX)};
}

/// The grid of texture pages starts at the right edge of the display.
inline constexpr int pageWidth = 64;
inline constexpr int pageHeight = 256;

}  // namespace layout

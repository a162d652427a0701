/*
 * Collects the rectangles that the canvas marks as conflicts. Each item is first checked against
 * the borders of video memory, then against the items after it, so that no pair is compared twice.
 * The results are in units of video memory and may overlap one another.
 */
#include "pxmedit/layout/conflicts.h"

#include <algorithm>

namespace layout {
namespace {

bool liesOutside(const Rect& rect) {
  return rect.left > videoMemory.right || rect.right < videoMemory.left ||
         rect.top > videoMemory.bottom || rect.bottom < videoMemory.top;
}

void addPartsOutside(std::vector<Rect>& conflicts, const Rect& rect) {
  for (const Rect& strip : {Rect{rect.left, rect.top, videoMemory.left, rect.bottom},
                            Rect{videoMemory.right, rect.top, rect.right, rect.bottom},
                            Rect{rect.left, rect.top, rect.right, videoMemory.top},
                            Rect{rect.left, videoMemory.bottom, rect.right, rect.bottom}}) {
    // Strips on sides where nothing sticks out come out empty or inverted. A rectangle from x =
    // 1000 to 1064 inside the upper page leaves only the right strip, 1024 to 1064.
    if (!strip.empty()) conflicts.push_back(strip);
  }
}

// New textures all start on one spot. Leaving out what is covered already keeps such a pile from
// giving a rectangle for every pair.
void addOverlaps(std::vector<Rect>& conflicts, const Rect& rect,
                 std::span<const LayoutItem> others) {
  // An index, not an iterator, since push_back may move the elements.
  const auto first = std::ssize(conflicts);
  for (const LayoutItem& other : others) {
    const Rect overlap = rect.intersected(other.rect());
    const auto covers = [&](const Rect& known) { return known.contains(overlap); };
    if (!overlap.empty() && std::none_of(conflicts.begin() + first, conflicts.end(), covers)) {
      conflicts.push_back(overlap);
    }
  }
}

}  // namespace

std::vector<Rect> findConflicts(const LayoutMap& map) {
  std::vector<Rect> conflicts;
  const std::span<const LayoutItem> items = map.items();
  for (std::size_t index = 0; index < items.size(); ++index) {
    // The display counts with all its buffers: 640x240 with two of them is checked as 640x480.
    const Rect rect = index == 0 ? map.displayArea() : items[index].rect();
    // For a rectangle wholly beyond an edge, the strips would also take in the gap between it and
    // video memory.
    if (liesOutside(rect)) {
      conflicts.push_back(rect);
    } else {
      addPartsOutside(conflicts, rect);
      addOverlaps(conflicts, rect, items.subspan(index + 1));
    }
  }
  return conflicts;
}

}  // namespace layout

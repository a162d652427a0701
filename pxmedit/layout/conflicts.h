// The places where a layout cannot work.
#pragma once

#include <vector>

#include "pxmedit/layout/layout_map.h"

namespace layout {

/// Rectangles that together cover every overlap and everything outside the video memory.
std::vector<Rect> findConflicts(const LayoutMap& map);

}  // namespace layout

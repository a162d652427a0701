// The rules that pull a texture to a texture page or to a neighbour, and the two ways to sort.
#pragma once

#include "pxmedit/layout/layout_map.h"

namespace layout {

enum class SnapMode { none, pageXY, pageX, pageY, magnetXY, magnetX, magnetY };

/// Where `item`, which is one of the map's, goes from where it is.
Point SnapPosition(const LayoutMap& map, const LayoutItem& item, SnapMode mode);

void SnapItem(const LayoutMap& map, LayoutItem& item, SnapMode mode);

/// Pulls each texture in turn to the nearest corner.
void RearrangeTextures(LayoutMap& map);

/// Stacks the palettes below the display, past the last line if there are too many.
void RearrangePalettes(LayoutMap& map);

}  // namespace layout

// Splits an outline into triangles by ear clipping, the ear with the shortest longest side first.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "mshconv/model.h"
#include "mshconv/vector3.h"

namespace mshconv {

/// Three positions in an outline, in rising order, so that the triangle faces as the outline does.
using Triangle = std::array<Index, 3>;

/// The n - 2 triangles that cover an outline of n >= 3 corners without overlap, or none: when the
/// outline encloses nothing, crosses itself, or touches itself so that no n - 2 triangles facing
/// its way cover it. `triangles` is replaced, and keeps its capacity.
void triangulate_polygon(std::span<const Vector3> outline, std::vector<Triangle>& triangles);

/// Which concave corners an ear is tried against: those near it, or every one, which gives the
/// same triangles more slowly.
enum class EarSearch { nearby, everyCorner };

/// The ear clipping alone, for an outline of four corners or more that encloses something. The
/// short cut for quadrangles in triangulate_polygon gives the same triangles as this.
void clip_ears(std::span<const Vector3> outline, std::vector<Triangle>& triangles,
               EarSearch search = EarSearch::nearby);

}  // namespace mshconv

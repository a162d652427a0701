// The first pass over a drawing, which counts and measures it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mshconv/point_log.h"
#include "mshconv/run.h"

namespace mshconv {

struct Survey {
  /// Faces of this many corners and more share the histogram's last place.
  static constexpr std::size_t manyCorners = 10;
  static constexpr double farAway = 1e20;

  std::uint64_t lines = 0;
  std::size_t vertices = 0;  ///< Before any are merged.
  std::size_t polygons = 0;  ///< An estimate: merged vertices can make faces vanish.
  std::size_t colourGroups = 0;
  std::size_t polylines = 0;
  std::size_t longestCornerList = 4;
  std::array<std::size_t, manyCorners + 1> facesByCorners{};

  /// The bounding box, before the placement.
  Vector3 low{farAway, farAway, farAway};
  Vector3 high{-farAway, -farAway, -farAway};

  Placement placement;  ///< That of the options, or the one that -auto finds.
};

/// Keeps the drawing's points in `points` for the second pass.
Survey surveyDrawing(const Run& run, std::string_view name, PointLog& points);

}  // namespace mshconv

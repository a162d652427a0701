// The faces of a PLY file, and their way out as the 3DFACE entities of a DXF file.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "modelutil/common/set_file.h"
#include "platform/dos/output.h"

namespace mshcad {

struct Drawing {
  using Point = std::array<float, 3>;         ///< On the drawing's axes, where Z is up.
  using Face = std::array<std::uint16_t, 4>;  ///< Round the outline; a triangle repeats its last.

  std::vector<Point> points;
  std::vector<Face> faces;
};

/// Reads a PLY file from behind its version line. `progress` may be null.
Drawing readDrawing(modelutil::SetFile& ply, bool reverse_all, dos::Output* progress);

void writeDxf(const Drawing& drawing, dos::Output& out);

}  // namespace mshcad

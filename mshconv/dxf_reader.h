// Walks the sections and entities of a DXF file, and tells a listener about the faces in them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "mshconv/group_reader.h"
#include "mshconv/point_log.h"
#include "mshconv/vector3.h"

namespace mshconv {

/// A face of a polyface mesh, as places among the points of its polyline, counted from 0.
/// A triangle repeats its last corner.
using MeshFace = std::array<std::size_t, 4>;

/// What a pass does with a drawing. Points are in the model's axes, but not yet scaled or moved.
class DrawingListener {
 public:
  virtual ~DrawingListener() = default;

  /// A colour for the rest of the entity. Never called in single-colour mode.
  virtual void colour(std::int16_t number) = 0;

  virtual void beginFace() = 0;
  virtual void faceCorner(const DrawnPoint& point) = 0;
  virtual void endFace() = 0;

  /// These are called under -nopl too, and only then may a mesh face name points that are not
  /// there.
  virtual void beginPolyline() = 0;
  virtual void polylinePoint(const DrawnPoint& point) = 0;
  virtual void meshFace(const MeshFace& face) = 0;

  /// Ends a polyline that is no mesh: its points are one outline.
  virtual void endOutline() = 0;
};

/// Reads up to the file's "EOF" group. Any fault in the file ends the run. The first pass keeps
/// the points in `points`, and the second takes them from there.
void read_dxf(const Run& run, GroupReader& groups, DrawingListener& listener, PointLog& points);

}  // namespace mshconv

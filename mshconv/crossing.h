// Whether an outline crosses itself, and whether the triangles that cover it overlap, decided by
// orientation tests that are exact, so that no tolerance lets a crossing through; and an ear
// clipper on those tests, for the outlines that only touch themselves.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "mshconv/model.h"

namespace mshconv {

/// A corner in the plane of its outline.
struct PlanePoint {
  double u = 0;
  double v = 0;

  bool operator==(const PlanePoint&) const = default;
};

/// The sign of the turn from `a` through `b` to `c`: +1 anticlockwise, -1 clockwise, 0 when the
/// three lie on one line. Exact for every finite input.
int orientation(PlanePoint a, PlanePoint b, PlanePoint c);

/// How an outline meets itself.
enum class Contact {
  none,     ///< Only neighbouring sides meet, at their corner.
  touches,  ///< Sides meet elsewhere, end to side or end to end, or run along each other.
  crosses,  ///< Two sides each pass from one side of the other to its other side.
};

Contact selfContact(std::span<const PlanePoint> outline);

/// Whether only neighbouring sides meet, and only at their corner: a sweep along the corners that
/// stops at the first contact, in n log n. selfContact asks it first, and only when it finds a
/// contact are the sides tried against each other, to class it.
bool keepsClearOfItself(std::span<const PlanePoint> outline);

/// How the outline meets itself, found by trying every two sides whose boxes meet: on an outline
/// whose sides mostly overlap along u, such as a star, that is quadratic.
Contact selfContactOfMeetingBoxes(std::span<const PlanePoint> outline);

/// Whether the triangles, of corners of the outline, each turn its way or lie on a line, and no two
/// of them share any part of their insides. Triangles that turn its way cover each point as often
/// as the outline winds around it, so over an outline that keeps clear of itself they cannot
/// overlap: only where it touches itself are they tried against each other.
bool coverWithoutOverlap(std::span<const PlanePoint> outline,
                         std::span<const std::array<Index, 3>> triangles, Contact contact);

/// The most corners that clipEarsExactly takes: its time grows with the cube of their number.
inline constexpr std::size_t maxExactCorners = 2000;

/// Ear clipping in exact tests, for an outline that the quick clipper could not cover: one that
/// touches itself, at a corner that it passes twice or on a side. An ear is cut when it turns the
/// outline's way and no side of what is left reaches into it, or when it lies on a line. None when
/// no ear is left, or the outline has more than maxExactCorners corners. The triangles are given
/// from the corner that comes first in the outline.
std::vector<std::array<Index, 3>> clipEarsExactly(std::span<const PlanePoint> outline);

}  // namespace mshconv

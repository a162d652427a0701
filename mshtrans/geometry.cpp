/*
 * Turns the settings for scale, rotation and translation into a transform and applies it to single
 * vertices and normals. Transform derives all that depends on the settings in its constructor, so
 * each later call is plain arithmetic on stored values. Range gathers the box of the vertices,
 * whose centre is the pivot when aboutCentre is set, so it must have seen them all before the
 * Transform is built.
 */
#include "mshtrans/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mshtrans {
namespace {

constexpr std::size_t axes = 3;
// cos(pi/2) comes out near 6e-17 because pi is rounded; entries smaller than this bound count as
// zero.
constexpr double roundingNoise = 1e-12;

bool flattens(const Vector& scale) { return std::ranges::count(scale, 0.0) != 0; }

/// Stretching a face along an axis turns its normal away from that axis. Where a factor has no
/// inverse, the products of the other two are what the cross product of two edges would give.
Vector normalScaleFor(const Vector& scale) {
  // A scale of {0, 2, 3} gives {6, 0, 0}: the model is flat in x, so its normals line up with x.
  // Two zero factors give {0, 0, 0}.
  const auto [x, y, z] = scale;
  return flattens(scale) ? Vector{y * z, x * z, x * y} : Vector{1 / x, 1 / y, 1 / z};
}

}  // namespace

void Range::add(const Vector& vertex) {
  // The first vertex replaces both corners, so the values reported for an empty model never enter
  // a real box.
  if (empty_) minimum_ = maximum_ = vertex;
  empty_ = false;
  for (std::size_t axis = 0; axis < axes; ++axis) {
    minimum_[axis] = std::min(minimum_[axis], vertex[axis]);
    maximum_[axis] = std::max(maximum_[axis], vertex[axis]);
  }
}

Vector Range::centre() const {
  Vector centre{};
  for (std::size_t axis = 0; axis < axes; ++axis) {
    centre[axis] = (maximum_[axis] + minimum_[axis]) * 0.5;
  }
  return centre;
}

bool TransformSettings::mirrors() const {
  // One negative factor mirrors, two cancel out: {-1, 1, 1} gives true, {-1, -1, 1} false. A zero
  // factor makes the product zero.
  return !flattens(scale) &&
         std::ranges::count_if(scale, [](double factor) { return factor < 0; }) % 2 != 0;
}

Matrix buildRotation(const TransformSettings& settings) {
  const double unit = settings.useRadians ? 1 : std::numbers::pi / 180;
  const auto sineAndCosine = [&](double angle) {
    return std::array{std::sin(angle * unit), std::cos(angle * unit)};
  };
  const auto [sx, cx] = sineAndCosine(settings.rotation[0]);
  const auto [sy, cy] = sineAndCosine(settings.rotation[1]);
  const auto [sz, cz] = sineAndCosine(settings.rotation[2]);

  Matrix rotation{{
      {cy * cz, sx * sy * cz - cx * sz, cx * sy * cz + sx * sz},
      {cy * sz, sx * sy * sz + cx * cz, cx * sy * sz - sx * cz},
      {-sy, sx * cy, cx * cy},
  }};
  for (Vector& row : rotation) {
    for (double& entry : row) {
      if (std::abs(entry) < roundingNoise) entry = 0;
    }
  }
  return rotation;
}

Vector rotateVector(const Matrix& rotation, const Vector& vector) {
  Vector result{};  // summing from +0 keeps "-0" out of the files
  for (std::size_t row = 0; row < axes; ++row) {
    for (std::size_t axis = 0; axis < axes; ++axis)
      result[row] += rotation[row][axis] * vector[axis];
  }
  return result;
}

Transform::Transform(const TransformSettings& settings, const Vector& centre)
    : scale_(settings.scale),
      normalScale_(normalScaleFor(settings.scale)),
      rotation_(buildRotation(settings)),
      pivot_(settings.aboutCentre ? centre : Vector{}),
      translation_(settings.translation) {}

Vector Transform::transformVertex(Vector vertex) const {
  for (std::size_t axis = 0; axis < axes; ++axis) {
    vertex[axis] = (vertex[axis] - pivot_[axis]) * scale_[axis];
  }
  vertex = rotateVector(rotation_, vertex);
  for (std::size_t axis = 0; axis < axes; ++axis) {
    // Puts back the pivot taken off before scaling: with pivot 10 and factor 2, vertex 11 becomes
    // (11 - 10) * 2 + 10 = 12, before rotation and translation.
    vertex[axis] = vertex[axis] + pivot_[axis] + translation_[axis];
  }
  return vertex;
}

Vector Transform::transformNormal(Vector normal) const {
  for (std::size_t axis = 0; axis < axes; ++axis) normal[axis] *= normalScale_[axis];
  normal = rotateVector(rotation_, normal);
  // A zero normal has no direction, and dividing by its length would give NaN.
  if (const double length = std::hypot(normal[0], normal[1], normal[2]); length > 0) {
    for (double& coordinate : normal) coordinate /= length;
  }
  return normal;
}

}  // namespace mshtrans

// Points and directions in space.
#pragma once

#include <cmath>

namespace mshconv {

struct Vector3 {
  double x = 0;
  double y = 0;
  double z = 0;

  bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(double s, Vector3 v) { return {s * v.x, s * v.y, s * v.z}; }

constexpr double dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr double squaredDistance(Vector3 a, Vector3 b) { return dot(a - b, a - b); }

/// Between model space and the space of the files written, in either direction.
constexpr Vector3 flipZ(Vector3 v) { return {v.x, v.y, -v.z}; }

inline bool isFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The unit vector. One without length stays as it is, and one that overflowed becomes zero.
inline Vector3 normalize(Vector3 v) {
  const double length = std::sqrt(dot(v, v));
  if (!std::isfinite(length)) return {};
  return length > 0 ? Vector3{v.x / length, v.y / length, v.z / length} : v;
}

inline Vector3 face_normal(Vector3 a, Vector3 b, Vector3 c) {
  return normalize(cross(b - a, c - a));
}

}  // namespace mshconv

// The transform of vertices and normals, and the box that a model's vertices span.
#pragma once

#include <array>

namespace mshtrans {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;  ///< Row i gives coordinate i of the result.

class Range {
 public:
  void add(const Vector& vertex);

  [[nodiscard]] const Vector& minimum() const { return minimum_; }
  [[nodiscard]] const Vector& maximum() const { return maximum_; }
  [[nodiscard]] Vector centre() const;

 private:
  bool empty_ = true;
  // What a model without vertices reports.
  Vector minimum_{65535, 65535, 65535};
  Vector maximum_{-65536, -65536, -65536};
};

struct TransformSettings {
  Vector scale{1, 1, 1};
  Vector rotation{};
  Vector translation{};
  bool useRadians = false;
  bool aboutCentre = false;

  [[nodiscard]] bool scales() const { return scale != Vector{1, 1, 1}; }
  [[nodiscard]] bool rotates() const { return rotation != Vector{}; }
  [[nodiscard]] bool translates() const { return translation != Vector{}; }

  /// Whether the product of the scale factors is negative.
  [[nodiscard]] bool mirrors() const;
};

/// The right-handed turn about x, then y, then z. Right angles give exact zeros.
Matrix buildRotation(const TransformSettings& settings);

Vector rotateVector(const Matrix& rotation, const Vector& vector);

/// Scales, then rotates, then translates.
class Transform {
 public:
  /// `centre` is the point that aboutCentre keeps in place.
  Transform(const TransformSettings& settings, const Vector& centre);

  [[nodiscard]] Vector transformVertex(Vector vertex) const;

  /// Of unit length, and still perpendicular to its face. A zero normal stays zero.
  [[nodiscard]] Vector transformNormal(Vector normal) const;

 private:
  Vector scale_;
  Vector normalScale_;
  Matrix rotation_;
  Vector pivot_;
  Vector translation_;
};

}  // namespace mshtrans

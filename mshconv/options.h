// The converter's command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "mshconv/release.h"
#include "mshconv/vector3.h"
#include "mshformat/version.h"
#include "platform/dos/program.h"

namespace mshconv {

/// The most vertices, normals or polygons that a model can have: their indices have 16 bits.
inline constexpr std::size_t maxElements = 65535;

inline constexpr std::size_t defaultMaxPolygons = 10000;

enum class FaceMode { front, back, both, doubled };
enum class NormalsMode { normal, reduced, none };

/// The values are the digits of the -quad options.
enum class PolygonMode {
  triangles = 0,
  keepQuadrangles = 1,
  pairTriangles = 2,
  allQuadrangles = 3
};

/// How the drawing's axes lie in the model, as an option such as "-Y+Z" tells it.
struct Axes {
  bool yFirst = true;
  double ySign = -1;
  double zSign = +1;

  [[nodiscard]] Vector3 toModel(Vector3 point) const {
    return yFirst ? Vector3{point.x, ySign * point.z, -zSign * point.y}
                  : Vector3{point.x, -zSign * point.y, ySign * point.z};
  }
};

/// Takes a point from the model's axes to its place in model space.
struct Placement {
  double scale = 1;
  Vector3 translation;

  [[nodiscard]] Vector3 apply(Vector3 point) const { return scale * point + translation; }
  bool operator==(const Placement&) const = default;
};

struct Options {
  dos::Arguments files;
  std::optional<std::string> outputBase;  ///< For the first file only.

  bool verbose = false;
  bool quiet = false;
  bool trace = false;
  bool infoOnly = false;

  bool singleColour = true;
  Rgb defaultColour = defaultGrey;
  std::optional<std::string> colourFile;
  bool listColours = false;

  bool binaryCheck = false;
  bool skipBlankLines = false;
  bool ignorePolylines = false;
  std::size_t maxPolygons = defaultMaxPolygons;

  Axes axes;
  std::string axesText;  ///< As typed, for the header comments.
  Placement placement;
  bool autoFit = false;
  double mergeDistance = 0;

  PolygonMode polygonMode = PolygonMode::triangles;
  double pairingAngle = 1;  ///< In degrees.
  FaceMode faceMode = FaceMode::front;
  NormalsMode normalsMode = NormalsMode::normal;
  bool smooth = false;

  bool groups = true;
  std::int32_t version = mshformat::versions::colouredTextures;

  [[nodiscard]] bool keepsQuadrangles() const { return polygonMode != PolygonMode::triangles; }

  /// How often each polygon and each normal is written.
  [[nodiscard]] std::size_t copies() const { return faceMode == FaceMode::doubled ? 2 : 1; }
};

/// Ends the run when an option is wrong or no file is named. The result refers to `arguments`.
Options parse_options(dos::Arguments arguments, const Release& release, toollib::Context& context);

}  // namespace mshconv

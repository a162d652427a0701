/*
 * Turns the settings of a run back into command-line words and puts them into the opening comment
 * line of each output file. The helpers return pieces that are either empty or end in a blank, so
 * headerComments can join them without separators. It builds the geometry and colour pieces once,
 * and gives the files different choices of them.
 */
#include "mshconv/header_comments.h"

#include "platform/dos/time_stamp.h"

namespace mshconv {
namespace {

std::string versionOption(const Options& options) {
  if (options.version == mshformat::versions::oldForm) return "-v1 ";
  return options.version == mshformat::versions::current ? "-v2 " : "";
}

std::string placementOptions(const Options& options) {
  // A fitted drawing is told by -auto alone: scale and move are left out even when they are set.
  if (options.autoFit) return "-auto ";
  const auto& [scale, move] = options.placement;
  std::string text;
  if (scale != 1) dos::appendFormat(text, "-sc %G ", scale);
  // The z part is written with its sign turned: a stored move of 1, 2, 3 gives "-t 1 2 -3 ".
  if (move != Vector3{}) dos::appendFormat(text, "-t %G %G %G ", move.x, move.y, -move.z);
  return text;
}

std::string geometryOptions(const Run& run) {
  const Options& options = run.options;
  std::string text;
  if (options.keepsQuadrangles()) {
    dos::appendFormat(text, "-quad%d ", static_cast<int>(options.polygonMode));
  }
  if (run.pairsTriangles()) dos::appendFormat(text, "%.4f ", options.pairingAngle);
  if (options.maxPolygons > defaultMaxPolygons) {
    dos::appendFormat(text, "-max %u ", options.maxPolygons);
  }
  if (options.smooth) text += "-g ";
  if (options.mergeDistance != 0) dos::appendFormat(text, "-e %G ", options.mergeDistance);
  if (run.state.normalsMode == NormalsMode::reduced) text += "-r ";
  if (run.state.normalsMode == NormalsMode::none) text += "-n ";
  if (options.ignorePolylines) text += "-nopl ";
  text += placementOptions(options);
  if (options.faceMode == FaceMode::back) text += "-back ";
  if (options.faceMode == FaceMode::doubled) text += "-dup ";
  if (!options.axesText.empty()) text += options.axesText + ' ';
  return text;
}

std::string colourOptions(const Options& options) {
  // -both stands here and not with the face modes in geometryOptions, which keeps it out of the
  // PLY line.
  std::string text = options.faceMode == FaceMode::both ? "-both " : "";
  if (options.listColours) {
    text += "-cl ";
  } else if (options.singleColour && options.defaultColour != defaultGrey) {
    const auto [red, green, blue] = options.defaultColour;
    dos::appendFormat(text, "-col %d %d %d ", red, green, blue);
  }
  return text;
}

}  // namespace

HeaderComments headerComments(const Run& run, std::string_view drawingName) {
  if (run.options.quiet) return {};
  const std::string origin =
      dos::format("# Created from \"%s\" by mshconv(%s) ", drawingName, run.release.shortVersion);
  // Taken once, so that the four lines carry the same time.
  const std::string time = dos::timeStamp();
  const auto line = [&](const std::string& options) {
    return dos::format("%s%sat %s\n", origin, options, time);
  };

  const std::string geometry = geometryOptions(run);
  const std::string colour = colourOptions(run.options);
  const std::string all = versionOption(run.options) + geometry + colour;
  return {.msh = line(all),
          .ply = line(geometry.empty() ? "" : geometry + ' '),
          .mat = line(colour),
          .grp = line(run.release.writesGroups ? all : "")};
}

}  // namespace mshconv

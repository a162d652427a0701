// What is known of a model before its contents are read: its files, its counts and its placement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mshbind/settings.h"
#include "mshformat/version.h"
#include "toollib/file_rec.h"

namespace mshbind {

inline constexpr std::int32_t noId = -1;

struct Counts {
  std::size_t vertices = 0;
  std::size_t normals = 0;
  std::size_t polygons = 0;
  std::size_t materials = 0;
};

struct ObjectRecord {
  /// The MSH file's directory, as a path that opens from the current one.
  [[nodiscard]] std::string_view directory() const { return dos::pathPrefix(mshPath); }

  std::string name;  ///< Without directory and extension.
  std::string mshPath;
  // As the MSH file has them, so relative to its directory.
  std::string plyName;
  std::string matName;
  std::optional<std::string> grpName;
  std::vector<std::string> textureNames;

  Counts counts;
  Placement placement;
  bool oldForm = false;  ///< The MAT file's version decides for the PLY file too.
  std::int32_t id = noId;
};

/// Looks for the model here and in the subdirectory "msh", and reads the heads of its files.
/// None, after a message, when there is no such MSH file.
std::optional<ObjectRecord> findModel(toollib::Context& context, std::string_view word,
                                      const Placement& placement);

/// Opens a file that the object's MSH file names. Null when it is not there.
toollib::FilePtr openInModel(toollib::Context& context, const ObjectRecord& object,
                             std::string_view name, toollib::Extensions extensions,
                             toollib::OpenMode mode);

/// These end the run when the file is not there.
toollib::FilePtr openPly(toollib::Context& context, const ObjectRecord& object);
toollib::FilePtr openMat(toollib::Context& context, const ObjectRecord& object);

/// Reads the file's first line and gives its version. Ends the run unless that is a known one.
std::int32_t checkVersionLine(toollib::FileRec& file, mshformat::FileKind kind);

/// The paths of all files that linking the object reads.
std::vector<std::string> inputPaths(toollib::Context& context, const ObjectRecord& object);

Counts totalCounts(std::span<const ObjectRecord> objects);

}  // namespace mshbind

// The four kinds of text file in a model set, and the version line that opens each of them.
// Like all of mshformat, this works on single lines and leaves files and messages to the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mshformat {

enum class FileKind { msh, ply, mat, grp };

/// "MSH", "PLY", "MAT" or "GRP".
std::string_view kindName(FileKind kind);

/// Dates in the form yymmdd. Any of them may stand in a file of any kind.
namespace versions {
inline constexpr std::int32_t oldForm = 940101;  ///< Corners 1 and 2 are in each other's place.
inline constexpr std::int32_t current = 940102;
inline constexpr std::int32_t colouredTextures = 940801;  ///< Brought the material kinds D and H.
}  // namespace versions

constexpr bool isKnownVersion(std::int32_t version) {
  return version == versions::oldForm || version == versions::current ||
         version == versions::colouredTextures;
}

/// Whether the line begins with '@' and the kind's name, whatever follows.
bool isVersionLine(std::string_view line, FileKind kind);

/// The number of "@PLY940102", known or not. None for another kind or without a number.
std::optional<std::int32_t> parseVersionLine(std::string_view line, FileKind kind);

/// What a reader makes of a file's first line.
enum class VersionFault { none, wrongKind, unknownVersion };

struct VersionCheck {
  VersionFault fault = VersionFault::none;
  std::int32_t version = 0;  ///< 0 without a number.
};

/// A line of another kind is a wrong kind; one without a number has an unknown version.
VersionCheck checkVersionLine(std::string_view line, FileKind kind);

/// A model is in the old form when its MAT file is: the linker swaps the corners of its PLY file
/// by the MAT file's version alone, so every tool does.
constexpr bool isOldFormModel(std::int32_t matVersion) { return matVersion == versions::oldForm; }

/// "@PLY940102", without a line end.
std::string formatVersionLine(FileKind kind, std::int32_t version);

}  // namespace mshformat

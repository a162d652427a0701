// The lines of an MSH file, which names the other files of a model set. Keywords stand at the very
// start of a line, and a name is mostly one word. The names returned are views into the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mshformat/version.h"

namespace mshformat {

/// Whether white space may stand before the '=' and the brackets. It may always follow them.
enum class Spacing { tight, loose };

/// The name of "PLY=car.ply", "MAT=car.mat" or "GRP=car.grp". It holds blanks only where it takes
/// the whole line to reach the extension, as in "PLY=my car.ply".
std::optional<std::string_view> parseFileLine(std::string_view line, FileKind kind);

/// Whether a name would be read back whole from its line, as a file beside the MSH file. A name
/// such as "x:car.ply" would read as one on a drive.
bool isWritableName(std::string_view name, FileKind kind);
bool isWritableTextureName(std::string_view name);

/// The number of "NTEX=2", which may be negative.
std::optional<std::int32_t> parseTextureCountLine(std::string_view line,
                                                  Spacing spacing = Spacing::tight);

/// The name of "TEX[0]=wood.pxm". Textures count in the order of their lines, so the number in the
/// brackets is dropped.
std::optional<std::string_view> parseTextureLine(std::string_view line,
                                                 Spacing spacing = Spacing::tight);

}  // namespace mshformat

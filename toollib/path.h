// The model tools' ways with file names: taking them apart, joining them, and completing them
// from a list of accepted extensions.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file_system.h"
#include "platform/dos/path.h"
#include "toollib/context.h"

namespace toollib {

using dos::changeDir;
using dos::isDirectory;
using dos::pathBase;
using dos::pathExt;

/// Accepted extensions, such as {"msh", "MSH"}. A leading dot is ignored.
using Extensions = std::initializer_list<std::string_view>;

std::string pathBaseCopy(std::string_view path);
std::string pathBaseNoExt(std::string_view path);
std::optional<std::string> pathExtCopy(std::string_view path);

/// The text before the last separator: empty for a name in the root, "C:." for "C:car.msh", and
/// none for a bare name.
std::optional<std::string> pathDirCopy(std::string_view path);

/// The absolute form of a path. Fails with code 50; the path itself when that is silenced.
std::string pathFull(Context& context, std::string_view path);

/// `name` inside a directory as pathDirCopy gives it. An absolute name stays as it is.
std::string pathJoinCopy(const std::optional<std::string>& directory, std::string_view name);

/// `name` with `extension` added if it has none. An extension of its own stays, unless an entry of
/// `accepted` ends with it: then the first such entry takes its place.
std::string mkFileName(std::string_view name, std::string_view extension, Extensions accepted = {});

/// The names that an open of `name` tries in turn: the name itself, then the name completed with
/// each extension of the list.
std::vector<std::string> completedNames(std::string_view name, Extensions extensions);

/// The file that a line of the MSH file at `mshPath` names, as every model tool finds it: beside
/// the MSH file (an absolute name stands as it is), as written, or completed with the extension in
/// small letters, or in capitals. The first such file that exists; the name beside the MSH file
/// when none does.
std::string findSetFile(std::string_view mshPath, std::string_view name,
                        std::string_view extension);

}  // namespace toollib

// File names as text. '/' and '\' both separate, a leading "X:" names a drive, and an extension is
// what follows the last dot of the last component. Nothing here touches the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dos {

constexpr bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool hasDrive(std::string_view path);

/// Whether the path starts at the root or names a drive.
bool isAbsolute(std::string_view path);

/// The last component: "car.v2.msh" of "C:\art\car.v2.msh".
std::string_view pathBase(std::string_view path);

/// All before the last component, its separator included: "art/" of "art/car.msh", "" of "car.msh".
std::string_view pathPrefix(std::string_view path);

/// The extension without its dot. "car." has an empty one; "car" and "v1.2/car" have none.
std::optional<std::string_view> pathExt(std::string_view path);

/// The path without its extension and that extension's dot.
std::string_view withoutExtension(std::string_view path);

/// The path with `extension` (no dot) in place of its own, or added when it has none.
std::string withExtension(std::string_view path, std::string_view extension);

/// `name` as seen from `directory`. An empty directory or an absolute name gives the name itself.
std::string joinPath(std::string_view directory, std::string_view name);

/// The path as this machine's system calls take it.
std::string nativePath(std::string_view path);

}  // namespace dos

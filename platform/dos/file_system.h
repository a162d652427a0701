// What the programs ask of the disk besides reading and writing: finding an input whatever its
// letter case, telling whether two names are one file, and the current directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace dos {

/// The native name under which an input opens: the exact name, else, component by component, the
/// one name that differs only in case. When there is none, or several, the name as given.
std::string lookUp(std::string_view name);

/// What tells one file from another, whatever its names.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
  bool operator<(const FileId& other) const {
    return device != other.device ? device < other.device : inode < other.inode;
  }
};

/// The identity of the file that a native name leads to, links followed. None when it is missing.
std::optional<FileId> fileId(std::string_view native);

/// Whether two inputs are one existing file, by device and inode.
bool sameFile(std::string_view first, std::string_view second);

/// Whether writing `output` would destroy `input`. Outputs are named exactly, inputs looked up.
bool wouldReplace(std::string_view output, std::string_view input);

/// Whether two outputs, which need not exist yet, would be one file.
bool sameOutput(std::string_view first, std::string_view second);

/// The absolute form of a path, with "." and ".." resolved as text. None when the path is
/// relative and the current directory is gone.
std::optional<std::string> fullPath(std::string_view path);

/// The absolute path with its links followed, as far as it exists.
std::string resolvedPath(std::string_view path);

/// The name that leads from `directory` (empty for the current one) to an input.
std::string relativePath(std::string_view input, std::string_view directory);

/// Makes `path` the current directory. No drive is mapped, so a path with one fails.
bool changeDir(std::string_view path);

bool isDirectory(std::string_view path);

/// Replaces a file's bytes whole or not at all, by way of a temporary file beside it.
[[nodiscard]] std::error_code replaceFile(std::string_view name, std::string_view content);

}  // namespace dos

/*
 * Turns names into native paths and tells whether two of them lead to one file. Inputs pass
 * through lookUp, which forgives letter case; outputs take nativePath alone, so they keep the name
 * given. Identity then rests on device and inode, or on resolved text for outputs that may not
 * exist yet. Relative names depend on the process's current directory, which changeDir moves.
 */
#include "platform/dos/file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/dos/path.h"
#include "platform/dos/staged_file.h"
#include "platform/dos/text.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// The link itself is examined, so a dangling link counts as present; a failed query counts as
// absent.
bool isPresent(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

/// The only entry of `directory` that differs from `name` by letter case alone. Read with the
/// system's calls, since a long directory is read for each name that is not found as given.
std::optional<fs::path> findIgnoringCase(const fs::path& directory, const std::string& name) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(
      ::opendir(directory.empty() ? "." : directory.c_str()), &::closedir);
  if (!listing) return std::nullopt;
  std::optional<fs::path> match;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == ".." || !equalsIgnoreCase(candidate, name)) continue;
    // A second match is ambiguous: with README and Readme on disk, "readme" finds neither.
    if (match) return std::nullopt;
    match = candidate;
  }
  return match;
}

bool identical(std::string_view first, std::string_view second) {
  const std::optional<FileId> id = fileId(first);
  // Without the test of id, two missing files would compare equal as two empty optionals.
  return id && id == fileId(second);
}

}  // namespace

std::string lookUp(std::string_view name) {
  std::string exact = nativePath(name);
  if (isPresent(exact)) return exact;

  fs::path found;
  // For "SRC/Main.c" with src/main.c on disk, found grows from empty to "src", then "src/main.c".
  // While it is empty, the current directory is searched.
  for (const fs::path& component : fs::path(exact)) {
    if (isPresent(found / component)) {
      found /= component;
    } else if (const auto match = findIgnoringCase(found, component.native())) {
      found /= *match;
    } else {
      // Drops the components already corrected, so a failed lookup yields the name as given.
      return exact;
    }
  }
  return found.native();
}

std::optional<FileId> fileId(std::string_view native) {
  struct stat status {};
  if (::stat(std::string(native).c_str(), &status) != 0) return std::nullopt;
  return FileId{status.st_dev, status.st_ino};
}

bool sameFile(std::string_view first, std::string_view second) {
  const std::optional<FileId> id = fileId(lookUp(first));
  return id && id == fileId(lookUp(second));  // a missing first spares looking for the second
}

bool wouldReplace(std::string_view output, std::string_view input) {
  return identical(nativePath(output), lookUp(input));
}

bool sameOutput(std::string_view first, std::string_view second) {
  // Inodes catch hard links between existing files; the resolved text covers outputs not yet
  // created.
  return identical(nativePath(first), nativePath(second)) ||
         resolvedPath(first) == resolvedPath(second);
}

std::optional<std::string> fullPath(std::string_view path) {
  if (hasDrive(path)) return nativePath(path);
  std::error_code error;
  const fs::path full = fs::absolute(path.empty() ? "." : nativePath(path), error);
  if (error) return std::nullopt;
  std::string text = full.lexically_normal().native();
  // Normalizing "/a/." leaves "/a/"; the slash goes, but the root "/" stays.
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string resolvedPath(std::string_view path) {
  std::error_code error;
  const fs::path native = fs::absolute(nativePath(path), error);
  const fs::path resolved = fs::weakly_canonical(native, error);
  return error ? native : resolved;
}

std::string relativePath(std::string_view input, std::string_view directory) {
  const std::string path = lookUp(input);
  const auto place = [](std::string_view name) {
    return fs::path(resolvedPath(joinPath(name, ".")));
  };
  // Only the directories are resolved, so a link as last component keeps its name. From /a/c,
  // /a/b/x becomes ../b/x.
  const fs::path route = place(pathPrefix(path)).lexically_relative(place(directory));
  return (route / pathBase(path)).lexically_normal();
}

bool changeDir(std::string_view path) {
  return !hasDrive(path) && ::chdir(lookUp(path).c_str()) == 0;
}

bool isDirectory(std::string_view path) {
  std::error_code ignored;
  // A failed query gives false instead of throwing.
  return !hasDrive(path) && fs::is_directory(lookUp(path), ignored);
}

std::error_code replaceFile(std::string_view name, std::string_view content) {
  StagedFile staged(name, Mode::binary);
  staged.file().write(content);
  return staged.commit();
}

}  // namespace dos

/*
 * Keeps a list of paths, newest first, and shortens paths for display. The list is read from
 * numbered profile entries, changed in memory and written back to the Profile object, whose save
 * the caller must still call to reach the disk.
 */
#include "platform/classlib/recent_files.h"

#include "platform/dos/file_system.h"
#include "platform/dos/path.h"

namespace classlib {
namespace {

constexpr std::string_view section = "Recent File List";

std::string key(std::size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

// Each step leaves out one part fewer; a longer tail that does not fit ends the search.
std::string shortenedPath(std::string_view path,
                          const std::function<bool(std::string_view)>& fits) {
  if (fits(path)) return std::string(path);
  // The root stays in front: "C:\" for a path with a drive, "/" for "/home/docs/a.png", which
  // shortens to "/.../a.png" and then "/.../docs/a.png" if that still fits.
  std::size_t rootEnd = dos::hasDrive(path) ? 2 : 0;
  while (rootEnd < path.size() && dos::isSeparator(path[rootEnd])) ++rootEnd;
  const std::string root(path.substr(0, rootEnd));
  std::string shortest;
  std::string best;
  for (std::size_t tail = path.size(); tail > rootEnd;) {
    tail = path.find_last_of("/\\", tail - 1);
    if (tail == std::string_view::npos || tail < rootEnd) break;
    std::string candidate = root + "..." + std::string(path.substr(tail));
    if (shortest.empty()) shortest = candidate;
    if (!fits(candidate)) break;
    best = std::move(candidate);
  }
  // If nothing fits, the shortest form is used although it is too long; the full path returns if
  // no form is shorter.
  if (best.empty()) best = shortest;
  return best.empty() || best.size() >= path.size() ? std::string(path) : best;
}

void RecentFileList::read(const Profile& profile) {
  paths_.clear();
  for (std::size_t i = 0; i < capacity; ++i) {
    std::string path = profile.getString(section, key(i));
    // Gaps close up: with File2 empty, File3 becomes the second path.
    if (!path.empty()) paths_.push_back(std::move(path));
  }
}

void RecentFileList::write(Profile& profile) const {
  if (!changed_) return;
  for (std::size_t i = 0; i < capacity; ++i) {
    // Unused places are written as empty, which clears old entries; read skips them.
    profile.writeString(section, key(i), i < paths_.size() ? paths_[i] : "");
  }
}

void RecentFileList::add(const std::string& path) {
  std::vector<std::string> paths{path};
  for (const std::string& old : paths_) {
    // Once the list is full the oldest paths fall out, and sameFile is not asked about them.
    if (paths.size() < capacity && old != path && !dos::sameFile(old, path)) paths.push_back(old);
  }
  // Replaced last, so `path` may refer to an element of the old list.
  paths_ = std::move(paths);
  changed_ = true;
}

}  // namespace classlib

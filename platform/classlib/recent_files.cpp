#include "platform/classlib/recent_files.h"

#include "platform/dos/file_system.h"

namespace classlib {
namespace {

constexpr std::string_view section = "Recent File List";

std::string key(std::size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

void RecentFileList::read(const Profile& profile) {
  paths_.clear();
  for (std::size_t i = 0; i < capacity; ++i) {
    std::string path = profile.getString(section, key(i));
    if (!path.empty()) paths_.push_back(std::move(path));
  }
}

void RecentFileList::write(Profile& profile) const {
  if (!changed_) return;
  for (std::size_t i = 0; i < capacity; ++i) {
    profile.writeString(section, key(i), i < paths_.size() ? paths_[i] : "");
  }
}

void RecentFileList::add(const std::string& path) {
  std::vector<std::string> paths{path};
  for (const std::string& old : paths_) {
    if (paths.size() < capacity && old != path && !dos::sameFile(old, path)) paths.push_back(old);
  }
  paths_ = std::move(paths);
  changed_ = true;
}

}  // namespace classlib

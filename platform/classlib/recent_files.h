// The files opened last, newest first, as the File menu lists them and the profile keeps them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/profile.h"

namespace classlib {

/// A path as a menu shows it: whole when it fits, otherwise its root, "..." and as many of its last
/// parts as fit. The file's own name always stays whole.
std::string shortenedPath(std::string_view path, const std::function<bool(std::string_view)>& fits);

class RecentFileList {
 public:
  static constexpr int capacity = 4;

  void read(const Profile& profile);
  void write(Profile& profile) const;

  /// Puts a full path at the top, and drops other entries for the same file.
  void add(const std::string& path);

  [[nodiscard]] const std::vector<std::string>& paths() const { return paths_; }

 private:
  std::vector<std::string> paths_;
  bool changed_ = false;
};

}  // namespace classlib

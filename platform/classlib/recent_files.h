// The files opened last, newest first, as the File menu lists them and the profile keeps them.
#pragma once

#include <string>
#include <vector>

#include "platform/classlib/profile.h"

namespace classlib {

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

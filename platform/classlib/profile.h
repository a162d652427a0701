// A program's private profile: INI text in the Windows directory. Sections and keys are found
// whatever their case, and lines that the program does not know are left as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace classlib {

/// "quorvex" under $XDG_CONFIG_HOME or ~/.config. It need not exist.
std::string windowsDirectory();

class Profile {
 public:
  /// Reads the file. A missing one is an empty profile.
  explicit Profile(std::string path);

  [[nodiscard]] const std::string& path() const { return path_; }

  [[nodiscard]] std::string getString(std::string_view section, std::string_view key,
                                      std::string_view fallback = {}) const;
  [[nodiscard]] std::int32_t getInt(std::string_view section, std::string_view key,
                                    std::int32_t fallback) const;

  /// These change the profile in memory. A value that holds a line end is stored as empty.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInt(std::string_view section, std::string_view key, std::int32_t value);

  /// Puts what was written, if anything, into the file as it is now, whole or not at all.
  [[nodiscard]] std::error_code save();

 private:
  struct Entry {
    std::string section;
    std::string key;
    std::string value;
  };

  std::error_code load();
  void store(const Entry& entry);

  std::string path_;
  std::vector<std::string> lines_;
  std::vector<Entry> unsaved_;
};

}  // namespace classlib

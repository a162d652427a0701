/*
 * Holds an INI file as a list of lines and edits it in place, so comments and foreign entries
 * survive. A write changes the lines at once, for later reads, and is also queued. Saving reads
 * the file afresh, replays the queue on top and replaces the file, which keeps what others wrote
 * there in the meantime.
 */
#include "platform/classlib/profile.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>

#include "platform/dos/file_system.h"
#include "platform/dos/input_file.h"
#include "platform/dos/path.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace classlib {
namespace {

struct Place {
  std::optional<std::size_t> keyLine;
  std::optional<std::size_t> sectionEnd;  ///< Behind the section's last line that is not blank.
};

// Stops at the first line with the key. In "[A]", "x=1", "", "[B]", a search for y in A finds no
// key and a sectionEnd of 2, so a new line goes before the blank one.
Place find(std::span<const std::string> lines, std::string_view section, std::string_view key) {
  Place place;
  bool inside = false;
  for (std::size_t i = 0; i < lines.size() && !place.keyLine; ++i) {
    const std::string_view line = dos::trim(lines[i]);
    if (line.starts_with('[')) {
      // For "[Tools]" the bracket is at 6, so 5 characters are taken. Without a closing bracket
      // the count is huge and substr takes the rest of the line.
      inside = dos::equalsIgnoreCase(dos::trim(line.substr(1, line.find(']') - 1)), section);
    }
    if (!inside || line.empty()) continue;
    // The heading counts as well, so a section without entries still has an end to insert at.
    place.sectionEnd = i + 1;
    const std::size_t equals = line.find('=');
    if (equals != line.npos && dos::equalsIgnoreCase(dos::trim(line.substr(0, equals)), key)) {
      place.keyLine = i;
    }
  }
  return place;
}

std::string environment(const char* name) {
  // Null when the variable is not set, from which a std::string must not be built.
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string windowsDirectory() {
  std::string home = environment("XDG_CONFIG_HOME");
  if (home.empty()) home = dos::joinPath(environment("HOME"), ".config");
  const std::string directory = dos::joinPath(home, "quorvex");
  return dos::fullPath(directory).value_or(directory);
}

Profile::Profile(std::string path) : path_(std::move(path)) { load(); }

std::string Profile::getString(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
  const Place place = find(lines_, section, key);
  if (!place.keyLine) return std::string(fallback);
  const std::string_view line = lines_[*place.keyLine];
  // Cuts at the first equals sign, as find does, so a value may contain more of them.
  return std::string(dos::trim(line.substr(line.find('=') + 1)));
}

std::int32_t Profile::getInt(std::string_view section, std::string_view key,
                             std::int32_t fallback) const {
  const std::string text = getString(section, key);
  // A key with an empty value gives the fallback, just like a missing key.
  return text.empty() ? fallback : dos::toLong(text);
}

void Profile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  // A line end would split the entry into two lines of the file.
  if (value.find_first_of("\r\n") != value.npos) value = {};
  // The queue keeps the order of writing, so on replay the last value for a key wins.
  store(unsaved_.emplace_back(Entry{std::string(section), std::string(key), std::string(value)}));
}

void Profile::writeInt(std::string_view section, std::string_view key, std::int32_t value) {
  writeString(section, key, std::to_string(value));
}

std::error_code Profile::save() {
  if (unsaved_.empty()) return {};
  // Discards the lines in memory, so the queue has to be replayed even if reading failed;
  // otherwise getString would lose the unsaved values.
  std::error_code error = load();
  for (const Entry& entry : unsaved_) store(entry);
  if (!error) std::filesystem::create_directories(dos::pathPrefix(path_), error);
  if (error) return error;

  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  error = dos::replaceFile(dos::lookUp(path_), text);
  // After a failure the queue stays, and a later save tries again.
  if (!error) unsaved_.clear();
  return error;
}

std::error_code Profile::load() {
  lines_.clear();
  dos::InputFile file(path_, dos::Mode::text);
  if (file) {
    while (const auto line = file.readLine()) lines_.emplace_back(line->text);
  }
  // A missing file is no error, so the first save can create it.
  return file.error() == std::errc::no_such_file_or_directory ? std::error_code() : file.error();
}

void Profile::store(const Entry& entry) {
  std::string line = entry.key + '=' + entry.value;
  const Place place = find(lines_, entry.section, entry.key);
  if (place.keyLine) {
    lines_[*place.keyLine] = std::move(line);
  } else if (place.sectionEnd) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*place.sectionEnd), std::move(line));
  } else {
    // A blank line sets the new section apart, except at the top of an empty file.
    if (!lines_.empty()) lines_.emplace_back();
    lines_.push_back('[' + entry.section + ']');
    lines_.push_back(std::move(line));
  }
}

}  // namespace classlib

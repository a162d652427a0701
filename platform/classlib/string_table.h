// A program's texts by number. A command's status-bar text has the command's number.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace classlib {

struct StringEntry {
  int id;
  std::string_view text;
};

using StringTable = std::span<const StringEntry>;

/// The program's text, else the class library's own, else an empty one.
std::string loadString(StringTable table, int id);

/// The text with `insert` in place of its "%1".
std::string formatString(std::string text, std::string_view insert);

}  // namespace classlib

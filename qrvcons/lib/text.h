// Words and lines, as the console's commands and files have them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/input_file.h"

namespace qrvcons {

/// The text behind its leading blanks.
std::string_view skipsp(std::string_view text);

/// The text from its first blank on.
std::string_view skipnonsp(std::string_view text);

/// Removes the next word, and the blanks before it, from `text`.
std::string_view takeWord(std::string_view& text);

/// What follows `name` and its blanks, if the text begins with it in either case. The name need
/// not be a word of its own.
std::optional<std::string_view> cmdstrcmp(std::string_view name, std::string_view text);

/// The next line with its line feed, or its next `limit` characters. Empty at the end of the file.
std::string readLinePart(dos::InputFile& file, std::size_t limit);

}  // namespace qrvcons

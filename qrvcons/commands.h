// The console's local commands, by function key and by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "qrvcons/console.h"

namespace qrvcons {

enum class Prefix { none, f9, f10 };

inline constexpr std::string_view loadPrompt = "\033[32mLoad%s:\033[0m ";

/// Runs the command of a key, which asks for its argument and notes itself in the log.
Result lcmdkick(Console& console, std::uint8_t code, Prefix prefix);

/// Runs the first command whose name the text begins with.
Result lcmdexec(Console& console, std::string_view text);

}  // namespace qrvcons

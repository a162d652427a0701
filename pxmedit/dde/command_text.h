// The grammar of the control topic's commands: [name(argument, "another, with ""quotes""")].
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dde {

struct Command {
  std::string name;
  std::vector<std::string> arguments;

  bool operator==(const Command&) const = default;
};

/// Takes one command off the front of `text`. After a syntax error, the text is as it was.
std::optional<Command> ParseDdeCommand(std::string_view& text);

/// The text that parses to this command, whatever its arguments hold.
std::string commandText(const Command& command);

}  // namespace dde

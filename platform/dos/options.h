// Single-letter options, as the C library's getopt takes them: joined ("-rv"), with their value in
// the same word or the next, and anywhere among the names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/program.h"

namespace dos {

struct LetterOption {
  char letter;
  std::string value;
};

struct ParsedOptions {
  std::vector<LetterOption> options;
  std::vector<std::string> names;
};

/// `letters` lists the options, with ':' behind each that takes a value. Any other is left out,
/// and getopt reports it under the program's name on the process's standard error.
ParsedOptions getOptions(std::string_view program, Arguments arguments, std::string_view letters);

}  // namespace dos

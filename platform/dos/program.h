// What a command-line program is to the machine: a function from its arguments and its two
// standard streams to an exit code.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/dos/output.h"

namespace dos {

/// Standard output and standard error.
struct Console {
  Output& out;
  Output& err;
};

/// The words of the command line that follow the program's name.
using Arguments = std::span<const std::string>;

using Program = std::function<int(Arguments, Console)>;

/// The whole of a `main`: runs the program on the process's streams and returns the low 8 bits of
/// its code. Lost standard output or an escaped exception gives a message and a failing status.
int runProgram(int argc, const char* const* argv, const Program& program);

/// The line for a failure that a program has no message of its own for: "NAME: reason\n".
std::string failureLine(std::string_view name, std::error_code reason);

/// The line that refuses to write `output` because the run still needs it as an input.
std::string replacesInputLine(std::string_view output);

}  // namespace dos

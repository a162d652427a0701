// What the four programs do alike before and after their work.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/program.h"
#include "platform/pc98/native_machine.h"
#include "qrvcons/result.h"

namespace qrvcons {

using BoardProgram = int (*)(pc98::Machine&, dos::Arguments);

/// The program on this machine's serial device and terminal.
dos::Program onThisMachine(BoardProgram program, pc98::KeyboardUse use);

inline constexpr std::string_view consoleTitle = "hostterm -- Quorvex debug system console program";
inline constexpr std::string_view breakLine = "\nTerminate by user!\n";

/// Prints the banner and the link settings, and returns the rate that was asked for.
std::int32_t introduce(pc98::Machine& machine, dos::Arguments arguments, std::string_view title,
                       std::string_view date);

/// Prints the rate, or refuses it.
bool acceptRate(pc98::Machine& machine, std::int32_t rate);

/// The rest of the last argument that begins with `option`; empty when there is none.
std::string_view optionValue(dos::Arguments arguments, std::string_view option);

/// Says why the prompt did not come, and returns the exit status.
int reportNoPrompt(pc98::Machine& machine, NoPrompt reason);

}  // namespace qrvcons

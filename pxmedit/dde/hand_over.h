// What a second start of the program does in place of running.
#pragma once

#include <string>
#include <vector>

namespace dde {

/// Brings the running program to the top and has it open the files, which are named in full.
/// Throws std::runtime_error, with a line for the user, when that fails.
void handOver(const std::string& directory, const std::vector<std::string>& paths);

}  // namespace dde

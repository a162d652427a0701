// The time of writing, as the headers of generated files show it.
#pragma once

#include <ctime>
#include <string>

namespace dos {

/// "HH:MM MM/DD/YY" in local time.
std::string timeStamp(std::time_t time = std::time(nullptr));

}  // namespace dos

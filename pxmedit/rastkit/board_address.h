// Where on the bus the user says that the image board is.
#pragma once

#include <string_view>

#include "platform/isa/bus.h"

namespace rastkit {

/// The first "addr=" line of Kboard.ini in the directory, or the default base without one.
isa::Port ReadBoardAddress(std::string_view windowsDirectory);

}  // namespace rastkit

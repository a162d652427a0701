// Line rates that termios has no constant for. The kernel's header for them cannot be included
// together with the C library's, hence a file of its own.
#pragma once

namespace pc98 {

/// False when the device refuses; dos::lastError() then tells why.
bool setCustomRate(int descriptor, unsigned rate);

}  // namespace pc98

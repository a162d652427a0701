// Numbers as the form shows them and as the converter's command line gets them, in any locale.
#pragma once

#include <string>

namespace mshconvw {

/// As a signed 16-bit number: 40000 is "-25536", which the converter reads as 40000 again.
std::string int_text(int value);

/// To so many significant digits, always with a point: "1.", "2.5", "5.000000075e-002".
std::string float_text(float value, int digits = 10);

}  // namespace mshconvw

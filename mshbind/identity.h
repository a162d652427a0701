// What the linker says about itself.
#pragma once

#include <string_view>

namespace mshbind {

inline constexpr std::string_view banner = "mshbind: Quorvex model linker\n";
inline constexpr std::string_view version = "Version 3.72";
inline constexpr std::string_view shortVersion = "v3.72";
inline constexpr std::string_view releaseDate = "Tue Oct  1 00:00:00 1996";

}  // namespace mshbind

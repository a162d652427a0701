// The numbers of the strings that the main frame takes from each program's table.
#pragma once

namespace mdiframe {

inline constexpr int IDR_MAINFRAME = 2;  ///< The frame's title.
inline constexpr int IDS_DEFAULT_DIR = 61244;
inline constexpr int IDS_DEFAULT_LEFT = 61245;
inline constexpr int IDS_DEFAULT_TOP = 61246;
inline constexpr int IDS_DEFAULT_RIGHT = 61247;
inline constexpr int IDS_DEFAULT_BOTTOM = 61248;

}  // namespace mdiframe

// Editing one line on the screen, with nothing but characters, blanks and backspaces.
#pragma once

#include <span>
#include <string>

#include "qrvcons/lib/display.h"
#include "qrvcons/lib/keyin.h"

namespace qrvcons {

struct EditRules {
  std::size_t max;                         ///< The longest line.
  std::span<const std::uint8_t> endchars;  ///< The keys that end the editing.
  bool specialKeysEnd;                     ///< So does any key of code 127 or more.
};

/// Shows `line` and edits it, starting at its end. Returns the key that ended the editing; the
/// cursor keys and DEL count as ^E, ^X, ^S, ^D and ^G.
std::uint8_t line_edit(Keyboard& keyboard, Display& display, std::string& line, EditRules rules);

}  // namespace qrvcons

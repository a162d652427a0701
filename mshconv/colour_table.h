// Gives DXF colour numbers their red, green and blue: from a colour-table file, else the palette.
#pragma once

#include <cstdint>

#include "mshconv/palette.h"
#include "mshconv/run.h"
#include "toollib/tracked.h"

namespace mshconv {

using ColourTable = toollib::Tracked<ColourEntry>;

/// The entries of the -cf file or, without one, the palette as it stands.
ColourTable load_color_table(const Run& run, const Palette& palette);

struct Colours {
  ColourTable table;
  Palette& palette;

  /// The table's first entry for `number`, else a palette entry. `line` is where it was met.
  Rgb lookUp(const Run& run, std::int16_t number, std::uint64_t line);
};

}  // namespace mshconv

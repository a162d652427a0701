// The built-in colours, and which DXF colour number each has been handed to. A host that keeps one
// palette over several runs gets the same colours for the same numbers in all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "mshconv/release.h"

namespace mshconv {

struct ColourEntry {
  std::int16_t number = 0;  ///< The DXF colour. In the palette, 0 marks an entry that is free.
  Rgb colour;
};

class Palette {
 public:
  explicit Palette(const Release& release);

  [[nodiscard]] std::span<const ColourEntry> entries() const { return entries_; }

  /// Hands the first free entry to `number`. When none is left, the result is the default grey.
  Rgb take(std::int16_t number);

 private:
  std::vector<ColourEntry> entries_;
  std::size_t poolStart_;
  bool coloursLast_;
};

}  // namespace mshconv

// What the options decide.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace mshbind {

/// How video memory is cut into texture pages. The values are the layouts' numbers.
enum class VramLayout { standard, wide, tall };

/// How a model's coordinates become fixed point. Each model keeps the one it was named under.
struct Placement {
  std::int32_t scaleExponent = 0;  ///< Goes into the object table.
  double multiplier = 1;
  std::array<std::int32_t, 3> translation{};
};

struct Settings {
  std::string outputName = "a.gmf";
  std::optional<std::string> projectName;
  VramLayout layout = VramLayout::standard;
  Placement placement;
};

}  // namespace mshbind

// Where a model's textures are looked for. The linker and the pack builder share the search, so
// that a pack holds the very files whose positions went into the model.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toollib {

struct TexturePath {
  std::string name;  ///< As seen from the model's directory.
  bool inSibling;    ///< It was found in the directory "pxm" beside the model's.
};

/// Finds the file for the name of a TEX line, which may lack its ".pxm".
std::optional<TexturePath> findTexturePath(std::string_view modelDirectory, std::string_view name);

}  // namespace toollib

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

/// The name for a TEX line that moves to a model in another directory. It stays as it is unless
/// the search would then miss the texture, or find another file.
std::string relocateTexture(std::string_view name, std::string_view fromDirectory,
                            std::string_view toDirectory);

}  // namespace toollib

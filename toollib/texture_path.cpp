#include "toollib/texture_path.h"

#include "toollib/file_rec.h"

namespace toollib {

std::optional<TexturePath> findTexturePath(std::string_view modelDirectory, std::string_view name) {
  const auto exists = [&](std::string_view candidate) {
    return fileExists(dos::joinPath(modelDirectory, candidate));
  };
  const std::string completed = mkFileName(name, "pxm", {"pxm", "PXM"});
  if (exists(completed)) return TexturePath{exists(name) ? std::string(name) : completed, false};

  for (const std::string_view sibling : {"../PXM", "../pxm"}) {
    const std::string joined = dos::joinPath(sibling, completed);
    if (exists(joined)) return TexturePath{joined, true};
  }
  if (exists(name)) return TexturePath{std::string(name), false};
  return std::nullopt;
}

}  // namespace toollib

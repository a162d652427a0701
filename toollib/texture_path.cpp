/*
 * Looks for a texture from a model's directory, and uses that search to rename it for another.
 * findTexturePath gives names relative to the directory it was asked about, so relocateTexture
 * joins each result to its own directory before comparing files.
 */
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
  // Last resort: for "wood", a "../PXM/wood.pxm" wins over a plain "wood" beside the model.
  if (exists(name)) return TexturePath{std::string(name), false};
  return std::nullopt;
}

std::string relocateTexture(std::string_view name, std::string_view fromDirectory,
                            std::string_view toDirectory) {
  const auto before = findTexturePath(fromDirectory, name);
  if (!before) return std::string(name);
  const std::string path = dos::joinPath(fromDirectory, before->name);
  const auto after = findTexturePath(toDirectory, name);
  // The new directory's search may find another file of the same name, so a hit alone isn't
  // enough.
  if (after && dos::sameFile(path, dos::joinPath(toDirectory, after->name)))
    return std::string(name);
  return dos::relativePath(path, toDirectory);
}

}  // namespace toollib

/*
 * Collects the texture paths from the TEX[ lines of a model description, skipping blank lines and
 * those that begin with '#'.
 */
#include "pxmedit/texture_list.h"

#include "platform/dos/path.h"
#include "platform/dos/text.h"

namespace pxmedit {

std::optional<std::vector<std::string>> readTextureList(dos::InputFile& file,
                                                        std::string_view path) {
  const std::string directory = dos::joinPath(dos::pathPrefix(path), "../pxm");
  std::optional<std::vector<std::string>> textures;
  while (const auto line = file.readLine()) {
    const std::string_view text = dos::trim(line->text);
    if (text.empty() || text.starts_with('#')) continue;
    if (!textures) {
      // The first line that counts must be the header. Without it the result stays none; with it
      // but no textures, the result is an empty list.
      if (!text.starts_with("@MSH")) break;
      textures.emplace();
    }
    const std::size_t equals = text.find('=');
    if (dos::startsWithIgnoreCase(text, "TEX[") && equals != text.npos) {
      textures->push_back(dos::joinPath(directory, dos::trim(text.substr(equals + 1))));
    }
  }
  return textures;
}

}  // namespace pxmedit

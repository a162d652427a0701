// Writes a pack: an 8-byte header, a GMF file, and its textures, each whole and unchanged.
// docs/formats/pck.md has the layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modelutil/bundlegen/msh_head.h"
#include "platform/dos/output_file.h"

namespace bundlegen {

/// What goes into a pack. It is settled before the pack is opened, which might be one of the files.
struct Contents {
  std::string gmfName;
  std::optional<MshHead> head;  ///< None for an illegal MSH file.
  std::vector<std::string> texturePaths;
  std::optional<std::string> missingTexture;  ///< The first that was found nowhere.
};

Contents findContents(std::string_view mshName, dos::TextLines& msh, std::string_view gmfName);

/// Fills the pack and closes it. False after a message on `err`.
bool write_pack(dos::OutputFile& pack, dos::InputFile& gmf, const Contents& contents,
                dos::Output& err);

void reportCannotOpen(dos::Output& err, std::string_view name);

}  // namespace bundlegen

// The part of an MSH file that a pack is made from: the list of its textures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/text_lines.h"

namespace bundlegen {

struct MshHead {
  std::uint16_t declaredTextures = 0;     ///< By the NTEX line.
  std::vector<std::string> textureNames;  ///< Fewer when the file ends early, or at a bad line.
  bool badTextureLine = false;
};

/// None when the version is not 940102, or the count is not one that a pack can hold. A file that
/// ends before its NTEX line has no textures.
std::optional<MshHead> scan_msh_header(dos::TextLines& file);

}  // namespace bundlegen

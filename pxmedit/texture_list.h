// The textures that a model description (an MSH file) names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/input_file.h"

namespace pxmedit {

/// Their paths in the file's order; relative names count from "../pxm" beside `path`'s directory.
/// None when the file is no model description.
std::optional<std::vector<std::string>> readTextureList(dos::InputFile& file,
                                                        std::string_view path);

}  // namespace pxmedit

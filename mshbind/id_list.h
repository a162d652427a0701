// The C header that tells a game the ID of each object of a GMF file.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "mshbind/object_record.h"

namespace mshbind {

/// The header is named after the GMF file, but always goes to the current directory.
std::string idListName(std::string_view outputName);

void writeIdList(toollib::Context& context, std::string_view outputName,
                 std::span<const ObjectRecord> objects);

}  // namespace mshbind

// The command line with its argument files (.arg) and project files (.prj) spelt out.
#pragma once

#include <string>
#include <vector>

#include "toollib/context.h"

namespace mshbind {

/// An argument file gives its words; a project file gives "-id", its own name and its models.
/// What a file gives is not expanded again, nor is the word after "-id".
std::vector<std::string> expandWords(toollib::Context& context, dos::Arguments arguments);

}  // namespace mshbind

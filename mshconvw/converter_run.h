// Runs the converter core in this process and takes what it prints to the windows: progress to the
// status bar, fatal messages to boxes, and standard output to the dialog that follows the run.
#pragma once

#include <string>

#include "mshconvw/app.h"
#include "mshconvw/document.h"

namespace mshconvw {

/// True on success. The drawing's colours are then offered for editing, if the core listed any.
bool RunConversion(CMshconvwApp& app, const CMshconvwDoc& document, const std::string& outputPath);

/// True on success. The drawing's statistics are then shown.
bool RunInformation(CMshconvwApp& app, const CMshconvwDoc& document);

}  // namespace mshconvw

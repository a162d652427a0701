// The geometry of a model as the text of a PLY file.
#pragma once

#include "mshconv/model.h"
#include "mshconv/options.h"
#include "platform/dos/output.h"

namespace mshconv {

/// All that follows the version line.
void writeGeometry(dos::Output& file, const Model& model, const Options& options);

}  // namespace mshconv

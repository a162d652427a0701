// The texts of the MAT and GRP files, which both sort a model's polygons into lists.
#pragma once

#include "mshconv/model.h"
#include "mshconv/run.h"
#include "platform/dos/output.h"

namespace mshconv {

/// All that follows the MAT file's version line.
void write_materials(dos::Output& file, const Model& model, const Run& run);

/// The number of groups, and the groups.
void write_groups(dos::Output& file, const Model& model, const Options& options);

}  // namespace mshconv

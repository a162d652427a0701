// Links models into one GMF file: all their packets, then all vertices, then all normals, behind a
// table that says where each object's are. docs/formats/gmf.md has the layout.
#pragma once

#include <span>

#include "mshbind/object_record.h"

namespace mshbind {

/// Reads each model's files once. An earlier output lasts until all models have proved sound; a
/// failure after that leaves the new one incomplete.
void writeGmf(toollib::Context& context, const Settings& settings, std::span<ObjectRecord> objects);

}  // namespace mshbind

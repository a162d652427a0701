// Merges pairs of triangles into quadrangles.
#pragma once

#include "mshconv/model.h"

namespace mshconv {

/// Pairs each triangle with the first later one that shares an edge and the material with it, and
/// whose normal is within `angle` degrees of its own. The polygons that remain keep their order.
/// Returns the widest angle within a pair. Without memory for the work, nothing is paired.
double quadrangulate(toollib::Context& context, Model& model, double angle);

}  // namespace mshconv

// Gives a finished model its normals. Each function leaves the table in the order in which the
// PLY file lists it.
#pragma once

#include "mshconv/model.h"

namespace mshconv {

enum class Shading { flat, smooth };

/// One normal for each polygon or, in smooth shading, for each vertex in use. False when there is
/// no memory for them and that failure is silenced.
bool create_normals(Model& model, Shading shading);

/// The same, but polygons whose flat normals are exactly equal share one.
bool create_reduced_normals(Model& model, Shading shading);

/// One zero normal for everything.
void createZeroNormal(Model& model);

}  // namespace mshconv

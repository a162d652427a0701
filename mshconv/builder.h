// The second pass over a drawing, which builds its vertices, polygons and materials.
#pragma once

#include <string_view>

#include "mshconv/colour_table.h"
#include "mshconv/model.h"
#include "mshconv/run.h"
#include "mshconv/survey.h"

namespace mshconv {

/// Takes the points from those that the survey kept, which are let go at the end.
Model buildModel(const Run& run, std::string_view name, const Survey& survey, PointLog points,
                 Colours& colours);

/// Ends the run when the model, with its back copies, is more than a PLY file can number.
void checkModelSize(const Run& run, const Model& model);

}  // namespace mshconv

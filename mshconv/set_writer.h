// Writes a model as a set of four files: BASE.msh, BASE.ply, BASE.mat and BASE.grp.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "mshconv/model.h"
#include "mshconv/run.h"

namespace mshconv {

/// Ends the run when one of the four files would replace one of `inputs`.
void refuseToReplace(const Run& run, std::string_view base, std::span<const std::string> inputs);

/// Ends the run when the MSH file could not name one of the others by its bare name, so that the
/// linker finds it beside the MSH file.
void refuseUnnamable(const Run& run, std::string_view base);

/// Ends the run when a file cannot be written; those before it stay.
void write_outputs(const Run& run, const Model& model, std::string_view drawingName,
                   std::string_view base);

}  // namespace mshconv

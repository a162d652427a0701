// Writes a model as a set of four files: BASE.msh, BASE.ply, BASE.mat and BASE.grp.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "mshconv/model.h"
#include "mshconv/run.h"
#include "platform/dos/staged_file.h"

namespace mshconv {

/// Ends the run when one of the four files would replace one of `inputs`.
void refuseToReplace(const Run& run, std::string_view base, std::span<const std::string> inputs);

/// Ends the run when the MSH file could not name one of the others by its bare name, so that the
/// linker finds it beside the MSH file.
void refuseUnnamable(const Run& run, std::string_view base);

inline constexpr std::size_t setSize = 4;

/// The four files, staged beside the old set until the whole set is written.
using OutputSet = std::array<dos::StagedFile, setSize>;

/// Opens the set's files before the drawing is read, so that what refuses one shows first. Ends
/// the run when one does not open.
OutputSet openOutputs(const Run& run, std::string_view base);

/// Writes the set and puts its four files in place together. A failure ends the run and leaves
/// the old set as it was.
void write_outputs(const Run& run, const Model& model, std::string_view drawingName,
                   std::string_view base, OutputSet& set);

}  // namespace mshconv

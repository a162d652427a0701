// What -v and -info tell about a drawing and about the model made from it.
#pragma once

#include <optional>

#include "mshconv/model.h"
#include "mshconv/run.h"
#include "mshconv/survey.h"

namespace mshconv {

/// After the first pass.
void print_statistics(const Run& run, const Survey& survey);

/// After the second pass and the pairing.
void print_statistics(const Run& run, const Survey& survey, const Model& model);

/// The last line. `widestPair` is the angle that the pairing returned, if there was one.
void printNormalStatistics(const Run& run, const Model& model, std::optional<double> widestPair);

}  // namespace mshconv

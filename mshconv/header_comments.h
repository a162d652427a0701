// The comment lines that open the files of a model set, and tell how and when it was made.
#pragma once

#include <string>
#include <string_view>

#include "mshconv/run.h"

namespace mshconv {

/// Whole lines. All are empty under -quiet.
struct HeaderComments {
  std::string msh;
  std::string ply;
  std::string mat;
  std::string grp;
};

HeaderComments headerComments(const Run& run, std::string_view drawingName);

}  // namespace mshconv

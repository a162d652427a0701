// The command line of mshtrans, and the tag line that records it in the files written.
#pragma once

#include <string>
#include <string_view>

#include "mshtrans/geometry.h"
#include "toollib/context.h"

namespace mshtrans {

inline constexpr std::string_view versionAndDate = "Version 1.81 Mon Apr  1 12:00:00 1996";

enum ShareBit : unsigned { SHARE_PLY = 1, SHARE_MAT = 2, SHARE_GRP = 4 };

struct TransOptions {
  std::string mshName;  ///< As typed.
  std::string outputBase = "a";
  TransformSettings transform;
  bool verboseMode = false;
  bool quiet = false;
  bool keepVersion = false;
  bool shareAll = false;
  unsigned shareMask = 0;  ///< A file that turns out not to be shareable loses its bit.
};

/// Ends the run with the usage when the command line is wrong.
TransOptions parseTransOptions(toollib::Context& context, dos::Arguments arguments);

/// The comment that heads a file made from `source`, with its line end.
std::string mktag(const TransOptions& options, std::string_view source);

}  // namespace mshtrans

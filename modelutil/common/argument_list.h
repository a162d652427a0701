// The command line of mshcad or mshjoin, with each argument file replaced by the words in it.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/program.h"

namespace modelutil {

struct ArgumentList {
  std::vector<std::string> items;
  std::vector<std::string> files;  ///< The argument files that were named.
  bool complete = true;            ///< False when one of them could not be read.
};

/// An argument file is a word that is no option and ends in its first ".arg" or ".ARG". In it, a
/// word that begins with '#' starts a comment. Argument files do not nest.
ArgumentList expand_arg_files(dos::Arguments arguments, dos::Output& errors);

}  // namespace modelutil

// What every step of one run shares: the release, the options, and the ways to tell the user.
#pragma once

#include <string_view>

#include "mshconv/options.h"
#include "mshconv/release.h"
#include "toollib/report.h"

namespace mshconv {

struct Run {
  const Release& release;
  toollib::Context& context;
  Options options;

  [[nodiscard]] dos::Output& out() const { return context.verboseStream; }
  [[nodiscard]] dos::Output& err() const { return context.errorStream; }

  [[nodiscard]] bool pairsTriangles() const {
    return release.pairsTriangles && options.polygonMode == PolygonMode::pairTriangles;
  }

  void progress(std::string_view text) const {
    if (!options.quiet) err().write(text);
  }

  template <typename... Args>
  void verbose(std::string_view pattern, const Args&... args) const {
    if (!options.verbose) return;
    out().print(pattern, args...);
    out().flush();
  }

  template <typename... Args>
  void trace(std::string_view pattern, const Args&... args) const {
    if (!options.trace) return;
    out().print("TRACE: %s", dos::format(pattern, args...));
    out().flush();
  }

  template <typename... Args>
  [[noreturn]] void fail(int code, std::string_view pattern, const Args&... args) const {
    toollib::fatalError(context, code, pattern, args...);
  }
};

}  // namespace mshconv

// What every step of one run shares: the release, the options, and the ways to tell the user.
#pragma once

#include <string_view>
#include <utility>

#include "mshconv/options.h"
#include "mshconv/release.h"
#include "toollib/report.h"

namespace mshconv {

/// What a run changes as it goes, from file to file. It starts as the options say.
struct RunState {
  explicit RunState(const Options& options)
      : verbose(options.verbose), normalsMode(options.normalsMode) {}

  bool verbose;             ///< -info makes the rest of the run verbose, even after -quiet.
  NormalsMode normalsMode;  ///< Falls back to none when the normals cannot be made.
};

struct Run {
  Run(const Release& ofRelease, toollib::Context& inContext, Options parsed)
      : release(ofRelease), context(inContext), options(std::move(parsed)), state(options) {}

  const Release& release;
  toollib::Context& context;
  const Options options;
  RunState state;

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
    if (!state.verbose) return;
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

// The state that the tool library keeps for one run of a program. Each run makes its own and hands
// it on, so a program can run any number of times in one process.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/program.h"
#include "toollib/messages.h"

namespace toollib {

struct AllocStats {
  std::size_t bytes = 0;
  std::size_t allocations = 0;
  std::size_t frees = 0;
};

/// A request for memory, as its failure would be reported.
struct AllocRequest {
  std::string_view name;
  std::size_t first;  ///< The size is first x second, in the order that the message shows.
  std::size_t second;
  int code = exitCodeBase::allocation;
};

/// The "Alloc Error" message.
std::string describeAllocError(const AllocRequest& request, const AllocStats& stats);

struct Context {
  explicit Context(dos::Console console)
      : verboseStream(console.out), infoStream(console.out), errorStream(console.err) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  dos::Output& verboseStream;
  dos::Output& infoStream;
  dos::Output& errorStream;

  /// Where fatal messages go instead of errorStream: each as one write, with no blank line before.
  dos::Output* fatalStream = nullptr;

  bool verboseMode = false;
  int infoLevel = 0;

  AllocStats allocStats;
  /// Requests fail beyond this many bytes in use. Tests lower it to run out of memory.
  std::size_t heapLimit = std::numeric_limits<std::size_t>::max();
  std::string (*describeAllocFailure)(const AllocRequest&, const AllocStats&) = describeAllocError;

  /// The messages whose errors are silent and not fatal.
  std::vector<const Message*> quietStack;
};

}  // namespace toollib

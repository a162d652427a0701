/*
 * Ends a run by throwing ProgramExit, which runTool catches and turns into an ordinary return
 * value. endWithMessage writes its text before that throw. reportAllocError first looks in the
 * context's quietStack and returns to its caller when the message is silenced.
 */
#include "toollib/report.h"

#include <algorithm>
#include <new>

namespace toollib {

void progExit(int code) { throw ProgramExit{code}; }

int runTool(Context& context, const std::function<int()>& body) {
  try {
    // The bad_alloc handler itself throws ProgramExit, which a handler of the same try would not
    // catch; hence the outer try.
    try {
      return body();
    } catch (const std::bad_alloc&) {
      // Small blocks, such as names and lines, come from the standard library untracked.
      const AllocRequest request{"heap", 0, 0};
      endWithMessage(context, request.code,
                     context.describeAllocFailure(request, context.allocStats));
    }
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

bool isQuiet(const Context& context, const Message& message) {
  const auto& stack = context.quietStack;
  return std::find(stack.begin(), stack.end(), &message) != stack.end();
}

void quietPush(Context& context, const Message& message) { context.quietStack.push_back(&message); }

void quietPop(Context& context) {
  // Drops the newest entry, whatever its message, so pushes and pops must nest.
  if (!context.quietStack.empty()) context.quietStack.pop_back();
}

void endWithMessage(Context& context, int code, std::string_view text) {
  if (context.fatalStream) {
    context.fatalStream->write(text);
  } else {
    context.errorStream.print("\n%s", text);
    context.errorStream.flush();
  }
  progExit(code);
}

std::string describeAllocError(const AllocRequest& request, const AllocStats& stats) {
  return dos::format(errorMessages::allocError.format, request.name, request.first, request.second,
                     stats.allocations, stats.frees, stats.bytes);
}

void reportAllocError(Context& context, const AllocRequest& request) {
  if (isQuiet(context, errorMessages::allocError)) return;
  endWithMessage(context, request.code, context.describeAllocFailure(request, context.allocStats));
}

}  // namespace toollib

// How the model tools fail: a message, then the end of the run with a code that tells its class.
// A caller that only tries something can silence one message for a while.
#pragma once

#include <functional>
#include <string_view>

#include "platform/dos/format.h"
#include "toollib/context.h"

namespace toollib {

/// Thrown by progExit. The unwinding gives back all that the run holds.
struct ProgramExit {
  int code;
};

[[noreturn]] void progExit(int code);

/// Runs `body` and returns its result, or the code that it gave to progExit.
int runTool(Context& context, const std::function<int()>& body);

bool isQuiet(const Context& context, const Message& message);
void quietPush(Context& context, const Message& message);
void quietPop(Context& context);

/// Silences one message for as long as it lives.
class Quietly {
 public:
  Quietly(Context& context, const Message& message) : context_(context) {
    quietPush(context, message);
  }
  Quietly(const Quietly&) = delete;
  Quietly& operator=(const Quietly&) = delete;
  ~Quietly() { quietPop(context_); }

 private:
  Context& context_;
};

/// Shows a finished message and ends the run.
[[noreturn]] void endWithMessage(Context& context, int code, std::string_view text);

/// A failure that nobody silences: shows the message and ends the run.
template <typename... Args>
[[noreturn]] void fatalError(Context& context, int code, std::string_view pattern,
                             const Args&... args) {
  endWithMessage(context, code, dos::format(pattern, args...));
}

/// As fatalError, but returns without a word when the message is silenced.
template <typename... Args>
void reportError(Context& context, int code, const Message& message, const Args&... args) {
  if (!isQuiet(context, message)) fatalError(context, code, message.format, args...);
}

template <typename... Args>
void reportWarning(Context& context, std::string_view pattern, const Args&... args) {
  context.errorStream.print("WARNING: %s", dos::format(pattern, args...));
  context.errorStream.flush();
}

/// Reports a request that failed; returns when errorMessages::allocError is silenced.
void reportAllocError(Context& context, const AllocRequest& request);

}  // namespace toollib

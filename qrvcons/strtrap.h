// String traps: texts to watch for in the board's output, each with an action.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "qrvcons/lib/kmp_sub.h"
#include "qrvcons/result.h"

namespace qrvcons {

class StringTraps {
 public:
  using Action = std::function<Result()>;

  /// Of two traps that complete together, the later added wins.
  void add_new_trap(std::string_view key, Action action);

  /// Takes the next byte, and returns the action of the trap that it completes, if any. All
  /// searches then start afresh.
  const Action* trap_check(char byte);

 private:
  struct string_trap_element {
    _search_key key;
    Action action;
  };

  void rewind_trap();

  std::deque<string_trap_element> traps_;
};

}  // namespace qrvcons

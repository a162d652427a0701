/*
 * Feeds each byte to the traps, newest first, until one completes.
 */
#include "qrvcons/strtrap.h"

namespace qrvcons {

void StringTraps::add_new_trap(std::string_view key, Action action) {
  traps_.push_front({_search_key(key), std::move(action)});
}

const StringTraps::Action* StringTraps::trap_check(char byte) {
  for (string_trap_element& trap : traps_) {
    trap.key.search_key(byte);
    if (trap.key.key_found_p()) {
      // Traps further on have not seen this byte, but the rewind makes that harmless.
      rewind_trap();
      return &trap.action;
    }
  }
  return nullptr;
}

void StringTraps::rewind_trap() {
  for (string_trap_element& trap : traps_) trap.key.reset_search_key();
}

}  // namespace qrvcons

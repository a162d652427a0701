// How a command ends, and the two ways in which a whole run is cut short.
#pragma once

namespace qrvcons {

enum class Result {
  done = 0,
  failed = -1,  ///< Stops the running scripts.
  leave = 255,  ///< Leaves the console.
};

/// Thrown by check_exit.
struct UserBreak {};

/// Thrown by wait_prompt.
enum class NoPrompt { timedOut, escaped };

}  // namespace qrvcons

// The stack of running scripts, and when their current line is due.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dos/input_file.h"
#include "qrvcons/board.h"

namespace qrvcons {

class Scripts {
 public:
  explicit Scripts(Board& board) : board_(board) {}

  /// Starts a script, which runs before the rest of those that are open.
  Result auto_auto(std::string_view name);
  /// The same for a script that is open already: a pipe must not be opened twice.
  Result start(std::string_view name, dos::InputFile file);
  /// Rewinds the innermost script. A pipe that no longer holds its start fails.
  Result autoagain_auto();
  /// Holds the next line back for more than so many seconds, if they are above 0.
  void sleep_auto(std::int32_t seconds);
  /// Holds the next line back until the prompt has come.
  void wait_prompt_auto() { autowaitprompt_ = true; }
  /// Stops all scripts.
  void autoclean();

  [[nodiscard]] bool running() const { return !autostack_.empty(); }
  [[nodiscard]] bool sleeping() const { return wakeAfter_.has_value(); }
  [[nodiscard]] bool areReadFrom(std::string_view output) const;

  /// Ends a sleep whose time is up.
  void checkSleep();

  /// Hands out the current line if it is due. Call finishLine() when it has run.
  std::optional<std::string> takeDueLine();
  void finishLine();

 private:
  struct Script {
    std::string name;
    dos::InputFile fd;
  };

  void getnextauto();

  Board& board_;
  std::vector<Script> autostack_;
  std::optional<std::string> autolinebuf_;  // fetched and not yet run
  bool autowaitprompt_ = false;
  std::optional<std::int64_t> wakeAfter_;
};

/// The command of a line that begins with "local"; none for a line for the board.
std::optional<std::string_view> localCommand(std::string_view line);

}  // namespace qrvcons

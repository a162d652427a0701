// An X server of a test's own, on which real window programs run and are typed at.
#pragma once

#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace test {

class Display {
 public:
  explicit Display(const Sandbox& sandbox);
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  ~Display();

  /// Starts a program on this display.
  [[nodiscard]] Process start(const Command& command, Launch launch = {}) const;

  /// Waits for a window whose whole title matches a regular expression, and returns its number.
  /// Throws when none comes.
  std::string waitFor(const std::string& title) const;
  void waitUntilGone(const std::string& title) const;

  /// Waits for such a window, gives it the focus, and presses keys such as "ctrl+o" or "Return".
  void press(const std::string& title, const std::vector<std::string>& keys) const;
  void type(const std::string& title, const std::string& text) const;

 private:
  Outcome xdotool(Command words) const;
  std::string find(const std::string& title) const;
  void focus(const std::string& title) const;

  const Sandbox& sandbox_;
  Process server_;
  std::string name_;
};

}  // namespace test

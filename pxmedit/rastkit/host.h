// What the board library needs of the program around it.
#pragma once

#include <functional>
#include <string>

namespace rastkit {

enum class Icon { information, warning, stop };

struct Host {
  std::function<void(const std::string& caption, const std::string& text, Icon icon)> showMessage;
  /// Ends the program with a status. It must not return.
  std::function<void(int status)> endProgram;
};

}  // namespace rastkit

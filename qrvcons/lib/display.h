// Text on the screen, and the shape of its cursor.
#pragma once

#include <string_view>

#include "platform/pc98/machine.h"

namespace qrvcons {

enum class CursorShape { block = 7, normal = 0x607 };

class Display {
 public:
  explicit Display(pc98::Machine& machine) : machine_(machine) {}

  void dispch(char character) { disps({&character, 1}); }
  void disps(std::string_view text) { machine_.screen().write(text); }

  template <typename... Args>
  void dispf(std::string_view pattern, const Args&... args) {
    machine_.screen().print(pattern, args...);
  }

  void setcursor_type(CursorShape shape);
  [[nodiscard]] CursorShape getcursor_type() const { return rcurtype_; }

 private:
  pc98::Machine& machine_;
  CursorShape rcurtype_ = CursorShape::block;
};

}  // namespace qrvcons

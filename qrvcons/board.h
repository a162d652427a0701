// The development board as all four programs see it: the link to it, with the keyboard and the
// screen that every wait on that link needs.
#pragma once

#include <functional>
#include <string_view>
#include <system_error>

#include "platform/dos/waiter.h"
#include "qrvcons/cmdport.h"
#include "qrvcons/lib/display.h"
#include "qrvcons/lib/keyin.h"
#include "qrvcons/result.h"
#include "qrvcons/ser98.h"

namespace qrvcons {

struct Board final : dos::Waiter {
  explicit Board(pc98::Machine& host) : machine(host) {}
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;
  ~Board() override = default;

  /// A file that keeps the program waiting is waited for as the line is: ESC and the signals that
  /// end a process end the wait.
  void await(int descriptor, short events) override;

  /// Opens the link, runs the job and closes the link again, also when the job throws.
  Result withLink(std::int32_t rate, const std::function<Result()>& job);

  /// Shows a message, for a command to fail with.
  template <typename... Args>
  Result fail(std::string_view pattern, const Args&... args) {
    display.dispf(pattern, args...);
    return Result::failed;
  }

  /// The same for a file that the system could not read or write.
  Result failOnFile(std::string_view name, std::error_code reason) {
    return failOnFile(name, reason.message());
  }
  Result failOnFile(std::string_view name, std::string_view reason);

  pc98::Machine& machine;
  Display display{machine};
  Keyboard keyboard{machine};
  SerialLink link{machine, keyboard};
  CommandPort port{machine, keyboard, link};
};

}  // namespace qrvcons

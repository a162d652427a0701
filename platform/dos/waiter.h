// What a program does while a pipe or a device keeps one of its files waiting. A program that has
// a keyboard and a line to serve meanwhile supplies one; it may end the wait by throwing.
#pragma once

namespace dos {

class Waiter {
 public:
  virtual ~Waiter() = default;

  /// Returns once `descriptor` may be ready for `events` (poll's), or after a short while. A
  /// descriptor below 0 is only the short while.
  virtual void await(int descriptor, short events) = 0;

 protected:
  Waiter() = default;
  Waiter(const Waiter&) = default;
  Waiter& operator=(const Waiter&) = default;
};

}  // namespace dos

// Sole ownership of one file descriptor, for the platform layers and the stand-ins.
#pragma once

#include <system_error>
#include <utility>

namespace dos {

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor() { close(); }

  explicit operator bool() const { return number_ >= 0; }
  [[nodiscard]] int get() const { return number_; }

  /// False when the system reports a failure; lastError() then tells which.
  bool close();

 private:
  int number_ = -1;
};

/// The reason why the last system call failed.
std::error_code lastError();

}  // namespace dos

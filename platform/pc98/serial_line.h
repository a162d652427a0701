// The serial device that QRV_SERIAL names: raw, 8N1, buffered both ways so that single bytes cost
// no system call. Every failure is a CriticalError.
#pragma once

#include <poll.h>
#include <termios.h>

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "platform/dos/descriptor.h"

namespace pc98 {

class SerialLine {
 public:
  /// Opens the device and drops what it had received before.
  explicit SerialLine(unsigned rate);
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;
  ~SerialLine();

  [[nodiscard]] bool hasRoom() const { return unsent_.size() < batchSize; }
  void put(std::uint8_t byte) { unsent_ += static_cast<char>(byte); }
  std::optional<std::uint8_t> take();

  /// Writes as much as the device accepts just now.
  void send();
  /// What to wait for, and what to do about the outcome.
  [[nodiscard]] pollfd interest() const;
  void serve(const pollfd& outcome);

  /// Sends all that was put, and gives the device its old settings back.
  void release();
  /// Sets the device up for us, at first and again after release().
  void claim();

 private:
  static constexpr std::size_t batchSize = 4096;

  void receive();
  [[noreturn]] void fail(std::error_code reason) const;

  std::string name_;
  unsigned rate_;
  dos::Descriptor device_;
  termios saved_{};
  std::string unsent_;
  std::string received_;
  std::size_t taken_ = 0;
};

}  // namespace pc98

// The serial device that QRV_SERIAL names: raw, 8N1, buffered both ways so that single bytes cost
// no system call. Every failure is a CriticalError.
#pragma once

#include <poll.h>
#include <termios.h>

#include <chrono>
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
  void put(std::uint8_t byte) {
    if (pending_++ == 0) lastMoved_ = Clock::now();  // an idle line has not stalled
    unsent_ += static_cast<char>(byte);
  }
  std::optional<std::uint8_t> take();

  /// Writes as much as the device accepts just now.
  void send();
  /// What to wait for, and what to do about the outcome.
  [[nodiscard]] pollfd interest() const;
  void serve(const pollfd& outcome);

  /// Sends all that was put, and gives the device its old settings back. A line that has let no
  /// byte go for a second, here or before, is lost: what it still holds is dropped, and
  /// CriticalError tells. Once `stop` is ready, the rest is dropped at once, and the result is
  /// false.
  bool release(const pollfd& stop);
  /// Sets the device up for us, at first and again after release().
  void claim();

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t batchSize = 4096;

  void receive();
  /// The bytes that were put and have not left: ours, and those that the driver still holds.
  [[nodiscard]] std::size_t outstanding() const;
  /// Notes whether any of them have left since the last look.
  void watch();
  /// Drops them.
  void discard();
  [[noreturn]] void fail(std::error_code reason) const;

  std::string name_;
  unsigned rate_;
  dos::Descriptor device_;
  termios saved_{};
  std::string unsent_;
  std::string received_;
  std::size_t taken_ = 0;
  std::size_t pending_ = 0;      // outstanding at the last look, and put since
  Clock::time_point lastMoved_;  // when a byte was last seen to leave, or the line began to send
};

}  // namespace pc98

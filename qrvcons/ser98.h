// The PC-9801's serial port: an interrupt handler receives into a ring, and sending polls.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pc98/machine.h"
#include "qrvcons/lib/keyin.h"

namespace qrvcons {

/// The timer count for a rate in bits per second; 0 when the timer cannot make that rate.
std::uint16_t rateDivisor(pc98::Machine& machine, std::int32_t rate);

class SerialLink final : private pc98::InterruptHandler {
 public:
  SerialLink(pc98::Machine& machine, Keyboard& keyboard) : machine_(machine), keyboard_(keyboard) {}
  SerialLink(const SerialLink&) = delete;
  SerialLink& operator=(const SerialLink&) = delete;

  void rs_open(std::int32_t rate);
  void rs_close();

  /// How many received bytes are waiting.
  [[nodiscard]] std::size_t rs_size() const { return (wptr_ + ringSize - rptr_) % ringSize; }
  /// The next of them, or 0 when there is none.
  std::uint8_t rs_getch();
  void rs_flush();

  /// Whether the transmitter is ready.
  bool rs_putstat();
  /// Waits for the transmitter; the user can break out.
  void rs_putch(std::uint8_t byte);
  /// Sends 1024 characters at most.
  void rs_puts(std::string_view text);

 private:
  static constexpr std::size_t ringSize = 8192;

  void interrupt() override { ser_intr(); }
  void ser_intr();

  pc98::Machine& machine_;
  Keyboard& keyboard_;
  std::array<std::uint8_t, ringSize> combuf_{};
  std::size_t wptr_ = 0;
  std::size_t rptr_ = 0;

  // As rs_open found them.
  std::uint8_t imr_ = 0;
  pc98::InterruptHandler* vect0c_ = nullptr;
  pc98::InterruptHandler* vect07_ = nullptr;
};

}  // namespace qrvcons

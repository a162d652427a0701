// A PC-9801 of the 5/10 MHz family, made of a serial device and a terminal.
//
// The device opens when the 8251A raises DTR and closes when it drops it. A received byte raises
// the serial interrupt only while RTS is on, so a handler that drops RTS is never overrun. The
// outside world is looked at in idle() and, now and then, when the keyboard is polled; those calls
// may throw CriticalError and Interrupted, and so may dropping DTR, which sends what is left. A
// standard stream that takes nothing keeps the program waiting until it does, or until a signal.
#pragma once

#include <array>
#include <functional>

#include "platform/dos/program.h"
#include "platform/pc98/machine.h"
#include "platform/pc98/serial_line.h"
#include "platform/pc98/signal_hold.h"
#include "platform/pc98/terminal.h"

namespace pc98 {

class NativeMachine final : public Machine, private dos::Waiter {
 public:
  NativeMachine(dos::Console console, KeyboardUse use);
  NativeMachine(const NativeMachine&) = delete;
  NativeMachine& operator=(const NativeMachine&) = delete;
  ~NativeMachine() override;

  std::uint8_t in(std::uint16_t port) override;
  void out(std::uint16_t port, std::uint8_t value) override;
  std::uint8_t peek(std::uint16_t /*address*/) override { return 0; }

  void allowInterrupts(bool allowed) override { interruptsAllowed_ = allowed; }
  InterruptHandler* vector(std::uint8_t number) override { return vectors_[number]; }
  void setVector(std::uint8_t number, InterruptHandler* handler) override {
    vectors_[number] = handler;
  }

  BiosResult keyboardBios(std::uint8_t function) override;
  std::optional<std::uint8_t> dosKey() override;
  bool keyboardGone() override { return terminal_.exhausted(); }

  dos::Output& screen() override { return terminal_; }
  void reportError(std::string_view line) override;
  /// Reports the end of the machine on a line of its own.
  void reportCritical(const CriticalError& error);

  std::int64_t seconds() override;
  void idle(std::chrono::milliseconds limit) override;
  void awaitFile(int descriptor, short events, std::chrono::milliseconds limit) override;
  void delay(std::chrono::milliseconds time) override;
  void system(const std::string& command) override;

 private:
  void commandSerial(std::uint8_t command);
  void raiseSerialInterrupt();
  void takeDisplayParameter(std::uint8_t value);
  void serveIfDue();
  bool serve(std::chrono::milliseconds limit, pollfd file = {.fd = -1});
  /// Waits for a standard stream. The terminal and the line are not served meanwhile, as they
  /// would write to it.
  void await(int descriptor, short events) override;
  /// A signal has come: nothing may keep the program waiting from now on.
  [[noreturn]] void interrupted();

  dos::Console console_;
  dos::Output& err_;
  SignalHold signals_;  // before the two that it outlasts
  Terminal terminal_;
  std::optional<SerialLine> line_;
  std::chrono::steady_clock::time_point lastServed_;
  bool unseenEvents_ = false;  // came in since the last idle()

  std::array<InterruptHandler*, 256> vectors_{};
  bool interruptsAllowed_ = true;
  std::uint8_t interruptMask_ = 0xFF;
  bool receiveInterrupt_ = false;

  bool expectsMode_ = false;
  std::uint8_t serialCommand_ = 0;
  std::uint8_t received_ = 0;
  std::uint16_t timerCount_ = 0;

  int displayParameters_ = 0;     // since the last command
  std::uint8_t shiftStatus_ = 0;  // of the key read last
};

/// Runs a program on a NativeMachine. A critical error gives its line and status 1.
int runNative(dos::Console console, KeyboardUse use, const std::function<int(Machine&)>& program);

}  // namespace pc98

// All that the board tools ask of a PC-9801: ports, interrupt vectors, the keyboard BIOS and a few
// services of DOS. NativeMachine provides it on Linux; tests record the calls instead.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/dos/output.h"

namespace pc98 {

/// What an interrupt vector points to.
class InterruptHandler {
 public:
  virtual ~InterruptHandler() = default;
  virtual void interrupt() = 0;
};

/// The registers as interrupt 18h leaves them.
struct BiosResult {
  std::uint8_t al = 0;
  std::uint8_t ah = 0;
  std::uint8_t bh = 0;
};

/// The serial device cannot be used. The text is the whole line to show.
class CriticalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A signal asks the process to end. It takes effect once the machine has been put back.
struct Interrupted {};

class Machine {
 public:
  virtual ~Machine() = default;

  virtual std::uint8_t in(std::uint16_t port) = 0;
  virtual void out(std::uint16_t port, std::uint8_t value) = 0;
  /// A byte of the BIOS data in segment 0.
  virtual std::uint8_t peek(std::uint16_t address) = 0;

  virtual void allowInterrupts(bool allowed) = 0;
  virtual InterruptHandler* vector(std::uint8_t number) = 0;
  virtual void setVector(std::uint8_t number, InterruptHandler* handler) = 0;

  /// Interrupt 18h with `function` in AH.
  virtual BiosResult keyboardBios(std::uint8_t function) = 0;
  /// Takes a waiting key as DOS sees it: its character, or 0 when it has none.
  virtual std::optional<std::uint8_t> dosKey() = 0;
  /// Whether no key will ever come again.
  virtual bool keyboardGone() = 0;

  /// Direct console output and standard output, which are one screen.
  virtual dos::Output& screen() = 0;
  /// Writes to standard error, behind what the screen has been given.
  virtual void reportError(std::string_view line) = 0;

  /// The clock, in whole seconds.
  virtual std::int64_t seconds() = 0;
  /// A waiting loop has found nothing: sleeps until something happens, for `limit` at most.
  virtual void idle(std::chrono::milliseconds limit) = 0;
  /// A file keeps the program waiting: sleeps as idle() does, and also until `descriptor` is ready
  /// for `events` (poll's).
  virtual void awaitFile(int descriptor, short events, std::chrono::milliseconds limit) = 0;
  /// Lets this much time pass, whatever happens meanwhile.
  virtual void delay(std::chrono::milliseconds time) = 0;

  /// Runs a line through the command processor.
  virtual void system(const std::string& command) = 0;
};

}  // namespace pc98

// Somewhere that text goes: a file, a standard stream, a string in a test, a window's status bar.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/format.h"
#include "platform/dos/waiter.h"

namespace dos {

class Output {
 public:
  virtual ~Output() = default;

  virtual void write(std::string_view text) = 0;

  /// How a line ends in what this output hands on.
  [[nodiscard]] virtual std::string_view lineEnd() const { return "\n"; }

  /// Writes a text whose lines end in lineEnd() already, which spares a search for line ends.
  virtual void writeEnded(std::string_view text) { write(text); }

  /// Hands on what is buffered. False when this or any earlier write failed.
  virtual bool flush() { return true; }

  /// From now on, a write that the other end cannot take at once waits through `waiter`, which
  /// may end the wait by throwing; none puts back the plain wait, which lasts as long as it takes.
  /// Only a stream that can keep its writer waiting makes use of it.
  virtual void waitThrough(Waiter* /*waiter*/) {}

  /// From now on, what the other end cannot take at once is dropped: for the way out after a
  /// signal, when nothing may keep the program waiting.
  virtual void stopWaiting() {}

  /// Formats as dos::format does, and makes one write of the result.
  template <typename... Args>
  void print(std::string_view pattern, const Args&... args) {
    formatted_.clear();
    appendFormat(formatted_, pattern, args...);
    write(formatted_);
  }

 protected:
  Output() = default;
  Output(const Output&) = default;
  Output(Output&&) = default;
  Output& operator=(const Output&) = default;
  Output& operator=(Output&&) = default;

 private:
  std::string formatted_;  // kept between prints for its capacity
};

/// An output that keeps what it is given.
class StringOutput final : public Output {
 public:
  void write(std::string_view text) override { text_ += text; }
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace dos

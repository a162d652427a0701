// A PC-9801 for tests: it notes every access, types given keys, has a clock that moves only while
// the program waits, and talks to whatever function is given as the board.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <utility>

#include "platform/pc98/key_decoder.h"
#include "platform/pc98/machine.h"

namespace test {

// Everything turns on idle(): it hands waiting bytes to the handler of vector 0x0C or, with no
// bytes or no handler, moves the clock and lets a key be pressed. Handlers are held as plain
// pointers and not owned, so they must live as long as they are installed.
class RecordingMachine final : public pc98::Machine {
 public:
  std::function<std::string(std::string_view)> peer = [](std::string_view) { return ""; };
  std::string arriving;
  // Must be at least 1: with 0, idle() would neither deliver waiting bytes nor move the clock, so
  // its time limit would not be reached.
  std::size_t burst = 1000;  ///< So many bytes arrive at a time.
  bool transmitterReady = true;
  std::map<std::uint16_t, std::uint8_t> biosData;

  bool records = false;
  std::string accesses;
  std::string sent;
  std::string errors;
  std::vector<std::string> commands;

  /// Terminal input. A key is pressed whenever the program waits and the line is quiet.
  void type(std::string_view bytes) {
    pc98::KeyDecoder decoder;
    for (const char byte : bytes) {
      if (const auto key = decoder.feed(byte)) keys_.push_back(*key);
    }
    // Fetches a key that the decoder still holds back when the bytes end. The decoder is new in
    // each call, so an escape sequence can't be split over two calls.
    if (const auto key = decoder.expire()) keys_.push_back(*key);
  }

  [[nodiscard]] const std::string& shown() const { return screen_.text(); }

  std::uint8_t in(std::uint16_t port) override {
    note("%02x? ", port);
    // Reading doesn't use the byte up; it stays until idle() stores the next one.
    if (port == 0x30) return received_;
    if (port == 0x32) return transmitterReady;
    return 0x7D;
  }

  void out(std::uint16_t port, std::uint8_t value) override {
    note("%02x=%02x ", port, value);
    if (port != 0x30) return;
    sent += static_cast<char>(value);
    // The answer only queues up here. It is delivered by a later idle(), not during this write.
    arriving += peer(std::string(1, static_cast<char>(value)));
  }

  std::uint8_t peek(std::uint16_t address) override { return biosData[address]; }
  void allowInterrupts(bool allowed) override { note(allowed ? "sti " : "cli "); }

  pc98::InterruptHandler* vector(std::uint8_t number) override {
    note("int%02x? ", number);
    return vectors_[number];
  }

  void setVector(std::uint8_t number, pc98::InterruptHandler* handler) override {
    note("int%02x=%s ", number, handler ? "ours" : "old");
    vectors_[number] = handler;
  }

  pc98::BiosResult keyboardBios(std::uint8_t function) override {
    note("bios%d ", function);
    if (function == 1) return {.bh = pressed_};
    if (function == 2) return {.al = last_.shiftStatus};
    // Functions other than 1 and 2 take a key and need one in the queue, since front() of an empty
    // deque is undefined. Clearing pressed_ holds the next key back until another quiet wait.
    last_ = keys_.front();
    keys_.pop_front();
    pressed_ = false;
    return {.al = last_.character, .ah = last_.scanCode};
  }

  std::optional<std::uint8_t> dosKey() override {
    return pressed_ ? std::optional(keyboardBios(0).al) : std::nullopt;
  }

  bool keyboardGone() override { return keys_.empty(); }
  dos::Output& screen() override { return screen_; }
  void reportError(std::string_view line) override { errors += line; }
  void system(const std::string& command) override { commands.push_back(command); }
  std::int64_t seconds() override { return now_.count() / 1000; }
  void delay(std::chrono::milliseconds time) override { idle(time); }
  void awaitFile(int /*descriptor*/, short /*events*/, std::chrono::milliseconds limit) override {
    idle(limit);
  }

  void idle(std::chrono::milliseconds limit) override {
    if (arriving.empty() || !vectors_[0x0C]) {
      now_ += limit;
      // The limit is on all waiting since construction, not on one call: 300000 ms in total still
      // passes, 300001 throws.
      if (now_ > std::chrono::minutes(5)) throw std::runtime_error("hangs:\n" + shown());
      pressed_ = !keys_.empty();
      return;
    }
    // With 2500 bytes waiting and a burst of 1000, three calls deliver 1000, 1000 and 500.
    // received_ is set before the interrupt so that in() can give the handler this byte.
    for (const char byte : arriving.substr(0, burst)) {
      received_ = static_cast<std::uint8_t>(byte);
      vectors_[0x0C]->interrupt();
    }
    arriving.erase(0, burst);
  }

 private:
  template <typename... Args>
  void note(std::string_view pattern, const Args&... args) {
    if (records) dos::appendFormat(accesses, pattern, args...);
  }

  dos::StringOutput screen_;
  std::map<std::uint8_t, pc98::InterruptHandler*> vectors_;
  std::deque<pc98::Key> keys_;
  pc98::Key last_;
  bool pressed_ = false;
  std::uint8_t received_ = 0;
  std::chrono::milliseconds now_{0};
};

}  // namespace test

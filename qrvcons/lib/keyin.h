// The keyboard as a ring of 8-bit key codes, and ESC as the user's way out of any wait.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/pc98/machine.h"
#include "qrvcons/lib/cbuffer.h"

namespace qrvcons {

/// The longest sleep of a waiting loop. Anything that arrives ends it sooner.
inline constexpr std::chrono::milliseconds idleTime{100};

namespace key {
inline constexpr std::uint8_t escape = 0x1B;
inline constexpr std::uint8_t firstSpecial = 0xE0;
inline constexpr std::uint8_t up = 0xE1;
inline constexpr std::uint8_t down = 0xE2;
inline constexpr std::uint8_t left = 0xE3;
inline constexpr std::uint8_t right = 0xE4;
inline constexpr std::uint8_t insert = 0xE5;
inline constexpr std::uint8_t del = 0xE6;
inline constexpr std::uint8_t home = 0xE7;
inline constexpr std::uint8_t help = 0xE8;
inline constexpr std::uint8_t rollUp = 0xE9;
inline constexpr std::uint8_t rollDown = 0xEA;
inline constexpr std::uint8_t shiftF1 = 0xFB;
inline constexpr std::uint8_t shiftF2 = 0xFC;

constexpr std::uint8_t f(int number) { return static_cast<std::uint8_t>(0xF0 + number); }
constexpr std::uint8_t control(char letter) { return static_cast<std::uint8_t>(letter & 0x1F); }
}  // namespace key

class Keyboard {
 public:
  explicit Keyboard(pc98::Machine& machine) : machine_(machine) {}

  /// Polls for one more key, and tells whether any is waiting. ESC throws UserBreak.
  bool keyhit();

  /// Waits for a key. Once none can come, every question is answered with Return.
  std::uint8_t getkey();

  /// Whether the last key that there will ever be has been taken.
  bool gone() { return keybuf_.empty() && machine_.keyboardGone(); }

  /// Throws UserBreak if a break is pending, after polling the keyboard if asked to.
  void check_exit(bool poll);

  /// Set by ESC and by a transfer that timed out.
  bool breakflag = false;

 private:
  int inkey();
  std::uint8_t scan_shift_key();

  pc98::Machine& machine_;
  _cbuffer keybuf_;
};

}  // namespace qrvcons

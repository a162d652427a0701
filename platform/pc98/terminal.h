// The user's terminal as keyboard and screen: raw while this lives, and as it was afterwards.
#pragma once

#include <poll.h>
#include <termios.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/dos/output.h"
#include "platform/pc98/key_decoder.h"

namespace pc98 {

enum class KeyboardUse {
  typing,     ///< Ctrl-C is a key, and keys may come from a pipe or a file.
  breakOnly,  ///< Ctrl-C stops the program, and input that is no terminal is left unread.
};

enum class Cursor { usersOwn = 0, block = 2, underline = 4 };

class Terminal final : public dos::Output {
 public:
  Terminal(dos::Output& out, KeyboardUse use);
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  ~Terminal() override { release(); }

  void write(std::string_view text) override { unshown_ += text; }
  bool flush() override;
  void setCursor(Cursor cursor);
  /// Starts a new line unless the screen is at the start of one.
  void endLine();

  [[nodiscard]] bool hasKey() const { return !keys_.empty(); }
  std::optional<Key> takeKey();
  /// Whether the input has ended and its last key has been taken.
  [[nodiscard]] bool exhausted() const { return ended_ && keys_.empty(); }

  /// What to wait for, and what to do about the outcome.
  [[nodiscard]] pollfd interest() const;
  void serve(const pollfd& outcome);

  /// Puts the terminal back as it was found. Once is enough: a second call does nothing.
  void release();
  /// Sets it up for us, at first and again after release().
  void claim();

 private:
  void readKeys();
  void showCursor(Cursor cursor);

  dos::Output& out_;
  KeyboardUse use_;
  std::optional<termios> saved_;  // none when the input is no terminal of ours
  bool claimed_ = false;
  bool ended_ = false;
  Cursor cursor_ = Cursor::usersOwn;
  std::string unshown_;
  bool atLineStart_ = true;
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point lastInput_;
  std::deque<Key> keys_;
};

}  // namespace pc98

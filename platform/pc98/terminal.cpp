#include "platform/pc98/terminal.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace pc98 {
namespace {

constexpr std::size_t typeAhead = 256;

/// A background job that touches its terminal is stopped.
bool inBackground() {
  const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
  return foreground > 0 && foreground != ::getpgrp();
}

}  // namespace

Terminal::Terminal(dos::Output& out, KeyboardUse use) : out_(out), use_(use) {
  termios settings{};
  if (::tcgetattr(STDIN_FILENO, &settings) != 0) {
    ended_ = use == KeyboardUse::breakOnly;
  } else if (inBackground()) {
    ended_ = true;
  } else {
    saved_ = settings;
  }
  claim();
}

void Terminal::claim() {
  claimed_ = true;
  if (cursor_ != Cursor::usersOwn) showCursor(cursor_);
  if (!saved_) return;
  termios settings = *saved_;
  ::cfmakeraw(&settings);
  settings.c_oflag = saved_->c_oflag;  // many messages end in a bare line feed
  if (use_ == KeyboardUse::breakOnly) settings.c_lflag |= ISIG;
  settings.c_cc[VSUSP] = _POSIX_VDISABLE;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &settings);
}

void Terminal::release() {
  if (!claimed_) return;
  // The settings first: a signal may end the writes.
  if (saved_) ::tcsetattr(STDIN_FILENO, TCSANOW, &*saved_);
  if (cursor_ != Cursor::usersOwn) showCursor(Cursor::usersOwn);
  flush();
  claimed_ = false;
}

bool Terminal::flush() {
  // Taken before it is written, as a signal may end the write: nothing is shown twice.
  const std::string text = std::exchange(unshown_, {});
  if (const std::size_t end = text.find_last_not_of('\r'); end != std::string::npos) {
    atLineStart_ = text[end] == '\n';
  }
  out_.write(text);
  return out_.flush();
}

void Terminal::endLine() {
  flush();  // the text that waits tells where the screen stands
  if (!atLineStart_) write("\r\n");
  flush();
}

void Terminal::setCursor(Cursor cursor) {
  if (cursor != cursor_) showCursor(cursor);
  cursor_ = cursor;
}

void Terminal::showCursor(Cursor cursor) {
  if (::isatty(STDOUT_FILENO) != 0) print("\033[%d q", static_cast<int>(cursor));
}

std::optional<Key> Terminal::takeKey() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

pollfd Terminal::interest() const {
  return {ended_ || keys_.size() >= typeAhead ? -1 : STDIN_FILENO, POLLIN};
}

void Terminal::serve(const pollfd& outcome) {
  if (outcome.fd < 0) return;
  if (outcome.revents != 0) readKeys();

  const auto patience = decoder_.patience();
  if (patience && (ended_ || std::chrono::steady_clock::now() - lastInput_ >= *patience)) {
    if (const auto key = decoder_.expire()) keys_.push_back(*key);
  }
}

void Terminal::readKeys() {
  char block[typeAhead];
  const ssize_t count = ::read(STDIN_FILENO, block, sizeof block);
  ended_ = count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR);
  lastInput_ = std::chrono::steady_clock::now();
  for (ssize_t i = 0; i < count; ++i) {
    if (const auto key = decoder_.feed(block[i])) keys_.push_back(*key);
  }
}

}  // namespace pc98

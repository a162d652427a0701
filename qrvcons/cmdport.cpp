/*
 * Sends typed bytes to the serial link through a queue, so that a busy transmitter does not hold
 * up the typing. scan_cmd_port moves the queue on by one byte at most; drain and finish repeat it
 * until the queue is empty.
 */
#include "qrvcons/cmdport.h"

#include <chrono>
#include <utility>

#include "qrvcons/result.h"

namespace qrvcons {

void CommandPort::cmdport_init(std::int32_t rate) {
  link_.rs_open(rate);
  outcbuf_.clear();
}

void CommandPort::put_cmd_port(std::string_view text) {
  for (const char byte : text) put_cmd_port(byte);
}

std::size_t CommandPort::scan_cmd_port() {
  if (link_.rs_putstat()) {
    if (!outcbuf_.empty()) link_.rs_putch(outcbuf_.get());
    starttime_.reset();
  } else if (!outcbuf_.empty()) {
    const std::int64_t now = machine_.seconds();
    // The clock starts at the first busy poll and is reset by a free transmitter. Started at
    // second 10, it gives up at 14, not at 13.
    if (!starttime_) starttime_ = now;
    if (now - *starttime_ > timeoutSeconds) {
      keyboard_.check_exit(true);
      machine_.screen().write("[TKBX5100 not ready!]");
      starttime_ = now;
      outcbuf_.clear();
    }
  }
  return link_.rs_size();
}

void CommandPort::drain() {
  while (!outcbuf_.empty()) {
    if (!link_.rs_putstat()) machine_.idle(idleTime);
    scan_cmd_port();
  }
}

void CommandPort::finish() {
  using Clock = std::chrono::steady_clock;
  constexpr auto patience = std::chrono::seconds(1);
  auto moved = Clock::now();
  for (std::size_t left = outcbuf_.size(); !outcbuf_.empty();) {
    if (!link_.rs_putstat()) machine_.idle(idleTime);
    scan_cmd_port();
    if (outcbuf_.size() < left) {
      left = outcbuf_.size();
      moved = Clock::now();
    } else if (Clock::now() - moved >= patience) {
      outcbuf_.clear();
    }
  }
}

void CommandPort::idle(std::chrono::milliseconds limit) {
  if (link_.rs_size() == 0 && (outcbuf_.empty() || !link_.rs_putstat())) machine_.idle(limit);
}

void CommandPort::checkEscape() {
  if (machine_.dosKey() == key::escape) throw NoPrompt::escaped;
}

void CommandPort::wait_prompt() {
  const std::int64_t start = machine_.seconds();
  // The limit runs from the call, not from the last byte received. `last` holds the byte before
  // the current one, so "a>>" ends the wait and "> >" does not.
  for (char last = 0; machine_.seconds() - start <= timeoutSeconds;) {
    checkEscape();
    if (link_.rs_size() == 0) {
      machine_.idle(idleTime);
    } else if (const char byte = get_cmd_port(); std::exchange(last, byte) == '>' && byte == '>') {
      return;
    }
  }
  throw NoPrompt::timedOut;
}

}  // namespace qrvcons

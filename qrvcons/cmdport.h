// The monitor in text mode: a queue of typed bytes on their way out, and the wait for its prompt.
#pragma once

#include <optional>
#include <string_view>

#include "qrvcons/lib/cbuffer.h"
#include "qrvcons/ser98.h"

namespace qrvcons {

/// A wait has timed out when the clock has moved on by more than this.
inline constexpr int timeoutSeconds = 3;

/// Tells the monitor to give up what it is doing.
inline constexpr char abortByte = 0x03;

class CommandPort {
 public:
  CommandPort(pc98::Machine& machine, Keyboard& keyboard, SerialLink& link)
      : machine_(machine), keyboard_(keyboard), link_(link) {}

  void cmdport_init(std::int32_t rate);
  void cmdport_term() { link_.rs_close(); }

  /// Queues bytes. Those beyond 1024 are dropped.
  void put_cmd_port(char byte) { outcbuf_.put(byte); }
  void put_cmd_port(std::string_view text);

  /// Sends one queued byte at most, and returns how many received bytes are waiting.
  std::size_t scan_cmd_port();
  char get_cmd_port() { return static_cast<char>(link_.rs_getch()); }

  /// Sends the whole queue, so that nothing overtakes it.
  void drain();
  /// Sends the queue on the way out, for as long as the line takes it: once a second has passed
  /// without a byte leaving the queue, the rest is dropped, as a lost line drops it.
  void finish();

  /// Sleeps, unless scan_cmd_port has something to do or to report.
  void idle(std::chrono::milliseconds limit = idleTime);

  /// Reads up to two '>' in a row. Throws NoPrompt.
  void wait_prompt();

  /// Throws a waiting key away; throws NoPrompt if it is ESC.
  void checkEscape();

  /// Whether the prompt is the last thing that was said, by either side.
  bool prompt_catch_flag = false;

 private:
  pc98::Machine& machine_;
  Keyboard& keyboard_;
  SerialLink& link_;
  _cbuffer outcbuf_;
  std::optional<std::int64_t> starttime_;  // of the queue's wait for a busy transmitter
};

}  // namespace qrvcons

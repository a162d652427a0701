// A connected socket that carries lines. It never blocks, and what it holds for a partner that
// sends without end, or does not read, is bounded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ddeml/types.h"
#include "platform/dos/descriptor.h"

namespace ddeml {

class Link {
 public:
  explicit Link(dos::Descriptor socket) : m_socket(std::move(socket)) {}

  [[nodiscard]] int descriptor() const { return m_socket.get(); }

  void Send(std::string_view text);

  /// Sends what is waiting, or else reads a little once all lines have been taken.
  void Transfer();
  /// Until Transfer() has something to do, or the time is up.
  void Wait(Timeout timeout) const;

  /// The next line that has come, without its line feed.
  std::optional<std::string> TakeLine();

  /// Drops what has come, and takes no more.
  void StopReading();

  [[nodiscard]] bool sending() const { return !m_out.empty(); }
  /// Nothing more will come, and nothing is left to take or to send.
  [[nodiscard]] bool finished() const { return m_ended && m_in.empty() && m_out.empty(); }

 private:
  void Flush();

  dos::Descriptor m_socket;
  std::string m_in;
  std::string m_out;
  bool m_ended = false;
};

}  // namespace ddeml

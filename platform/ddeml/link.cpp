/*
 * Carries lines over a socket by way of two strings: Send queues text and tries it at once,
 * Transfer moves on what is left or reads more, and TakeLine cuts whole lines from what has come.
 * Output goes first: while some is unsent, Transfer reads nothing and Wait watches for room to
 * write. The socket must be non-blocking, as send and recv get no flag for it.
 */
#include "platform/ddeml/link.h"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

namespace ddeml {
namespace {

constexpr std::size_t maxLine = 256 * 1024;
constexpr std::size_t maxUnsent = 4 * maxLine;
constexpr std::size_t readSize = 4096;  // small, so that one partner cannot hold up the program

bool tryLater() { return errno == EAGAIN || errno == EINTR; }

}  // namespace

void Link::Send(std::string_view text) {
  if (m_out.size() > maxUnsent) {
    // After the shutdown the send in Flush fails, which empties the queue.
    shutdown(descriptor(), SHUT_RDWR);
    StopReading();
  }
  m_out += text;
  Flush();
}

// A partner may send its commands and leave without the answers. The commands still count.
void Link::Flush() {
  const ssize_t sent = send(descriptor(), m_out.data(), m_out.size(), MSG_NOSIGNAL);
  if (sent >= 0) {
    m_out.erase(0, sent);
  } else if (!tryLater()) {
    m_out.clear();
  }
}

void Link::Transfer() {
  if (sending()) return Flush();
  if (m_ended || m_in.find('\n') != m_in.npos) return;
  std::array<char, readSize> buffer{};
  const ssize_t count = recv(descriptor(), buffer.data(), buffer.size(), 0);
  if (count > 0) {
    m_in.append(buffer.data(), count);
    if (m_in.size() > maxLine) StopReading();
  } else if (count == 0 || !tryLater()) {
    m_ended = true;
    // TakeLine finds only lines with a line feed, so an unfinished last one gets its own here.
    if (!m_in.empty() && !m_in.ends_with('\n')) m_in += '\n';
  }
}

void Link::Wait(Timeout timeout) const {
  pollfd watched{descriptor(), static_cast<short>(sending() ? POLLOUT : POLLIN), 0};
  poll(&watched, 1, static_cast<int>(timeout.count()));
}

std::optional<std::string> Link::TakeLine() {
  const std::size_t end = m_in.find('\n');
  if (end == m_in.npos) return std::nullopt;
  std::string line = m_in.substr(0, end);
  m_in.erase(0, end + 1);
  return line;
}

void Link::StopReading() {
  m_in.clear();
  m_ended = true;
}

}  // namespace ddeml

/*
 * Keeps a set of descriptors in an epoll instance, each with a key that Ready hands back when it
 * can be read or written.
 */
#include "platform/ddeml/poller.h"

#include <sys/epoll.h>

#include <algorithm>
#include <array>

namespace ddeml {

Poller::Poller() : m_poll(epoll_create1(EPOLL_CLOEXEC)) {}

void Poller::Watch(int descriptor, std::uint32_t key, Interest interest) const {
  // An ADD fails for a descriptor already watched, so any old watch goes first; without one, this
  // fails and changes nothing.
  epoll_ctl(m_poll.get(), EPOLL_CTL_DEL, descriptor, nullptr);
  if (interest == Interest::none) return;
  epoll_event event{interest == Interest::reading ? EPOLLIN : EPOLLOUT, {.u32 = key}};
  epoll_ctl(m_poll.get(), EPOLL_CTL_ADD, descriptor, &event);
}

std::vector<std::uint32_t> Poller::Ready() const {
  std::array<epoll_event, 8> events{};
  // The zero timeout makes this a mere look. Ready descriptors beyond the eight are reported by
  // later calls.
  const int count = epoll_wait(m_poll.get(), events.data(), events.size(), 0);
  std::vector<std::uint32_t> keys(std::max(count, 0));
  for (int index = 0; index < count; ++index) keys[index] = events[index].data.u32;
  return keys;
}

}  // namespace ddeml

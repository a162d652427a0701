// Many descriptors behind one, which an event loop can watch.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dos/descriptor.h"

namespace ddeml {

class Poller {
 public:
  enum class Interest { none, reading, writing };

  Poller();

  /// Readable while a watched descriptor is ready.
  [[nodiscard]] int descriptor() const { return m_poll.get(); }

  /// Closing a descriptor also ends the watch on it.
  void Watch(int descriptor, std::uint32_t key, Interest interest) const;

  /// The keys of some descriptors that are ready now.
  [[nodiscard]] std::vector<std::uint32_t> Ready() const;

 private:
  dos::Descriptor m_poll;
};

}  // namespace ddeml

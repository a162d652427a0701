// Counts the packets of a run by kind, for the file summary.
#pragma once

#include <array>
#include <cstddef>

#include "mshbind/packet.h"

namespace mshbind {

class PacketCensus {
 public:
  void count(const Packet& packet);

  /// One line for each kind that was seen.
  void print(dos::Output& stream) const;

  static constexpr std::size_t kinds = 52;

 private:
  std::array<std::size_t, kinds> counts_{};
};

}  // namespace mshbind

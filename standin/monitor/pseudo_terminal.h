// The far end of a serial line that has no wire: programs open path(), and this plays their peer.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/dos/descriptor.h"

namespace monitor {

class PseudoTerminal {
 public:
  /// Starts raw. Throws std::system_error when the system has none to give.
  PseudoTerminal();

  [[nodiscard]] const std::string& path() const { return path_; }

  /// What has arrived, after waiting `limit` at most. May be empty.
  std::string read(std::chrono::milliseconds limit);

  /// Never blocks: what does not fit goes out during later reads.
  void write(std::string_view bytes);

 private:
  dos::Descriptor master_;
  dos::Descriptor slave_;  // kept open, so that programs can come and go without a hang-up
  std::string path_;
  std::string unsent_;
};

}  // namespace monitor

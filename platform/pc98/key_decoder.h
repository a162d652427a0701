// Turns the bytes of an xterm, of tmux or of the Linux console into the keys of a PC-9801. What has
// no such key is dropped.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace pc98 {

struct Key {
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;  ///< Of a key without a character.
  std::uint8_t shiftStatus = 0;

  bool operator==(const Key&) const = default;
};

class KeyDecoder {
 public:
  /// The key that this byte completes, if any.
  std::optional<Key> feed(char byte);

  /// How long the rest of a begun sequence may take; none between sequences.
  [[nodiscard]] std::optional<std::chrono::milliseconds> patience() const;

  /// Nothing more has come in that time. Only now is a lone ESC known to be the ESC key.
  std::optional<Key> expire();

 private:
  std::string sequence_;
};

}  // namespace pc98

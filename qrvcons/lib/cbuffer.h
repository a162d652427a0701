// A ring of 1024 bytes, for the send queue and the waiting keys.
#pragma once

#include <array>
#include <cstdint>

namespace qrvcons {

class _cbuffer {
 public:
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] bool full() const { return count_ == buf_.size(); }
  [[nodiscard]] std::size_t size() const { return count_; }
  void clear() { count_ = 0; }

  /// A full ring drops the byte.
  void put(std::uint8_t byte) {
    if (!full()) buf_[(geti_ + count_++) % buf_.size()] = byte;
  }

  /// The ring must not be empty.
  std::uint8_t get() {
    const std::uint8_t byte = buf_[geti_];
    geti_ = (geti_ + 1) % buf_.size();
    --count_;
    return byte;
  }

 private:
  std::array<std::uint8_t, 1024> buf_{};
  std::size_t geti_ = 0;
  std::size_t count_ = 0;
};

}  // namespace qrvcons

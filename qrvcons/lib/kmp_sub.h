// An incremental Knuth-Morris-Pratt search for one text in a stream of bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qrvcons {

class _search_key {
 public:
  explicit _search_key(std::string_view key);

  /// Takes the next byte of the stream. A key that is complete stays so until it is reset.
  void search_key(char byte);

  [[nodiscard]] bool key_found_p() const { return point_ == key_.size(); }
  void reset_search_key() { point_ = 0; }

 private:
  [[nodiscard]] std::size_t advance(std::size_t matched, char byte) const;

  std::string key_;
  std::vector<std::size_t> skiptbl_;  // [n]: the longest proper border of the first n characters
  std::size_t point_ = 0;
};

}  // namespace qrvcons

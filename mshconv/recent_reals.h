// The reals of the coordinate texts met lately. Neighbouring faces share corners, whose numbers a
// drawing writes again and again, so most texts are met before and need not be read anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "mshconv/hash_chains.h"
#include "platform/dos/byte_words.h"
#include "platform/dos/scanner.h"

namespace mshconv {

class RecentReals {
 public:
  /// As dos::toDouble, which gives one value for one text.
  double toDouble(std::string_view text) {
    if (text.size() > maxLength) return dos::toDouble(text);
    const Key key{dos::loadWord(text, text.data()),
                  text.size() > word ? dos::loadWord(text, text.data() + word) : 0, text.size()};
    if (entries_.empty()) entries_.resize(places);  // on first use: the second pass reads none
    Entry& entry = entries_[mixHash(key.head ^ key.tail * 3, key.size) & (places - 1)];
    if (!(entry.key == key)) entry = {key, dos::toDouble(text)};
    return entry.value;
  }

 private:
  static constexpr std::size_t word = sizeof(std::uint64_t);
  static constexpr std::size_t maxLength = 2 * word;
  /// Enough for the numbers of two rows of a grid of faces, and few enough for the nearer caches.
  static constexpr std::size_t places = 1024;

  /// A text of up to two words, with zeros behind it.
  struct Key {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::size_t size = maxLength + 1;  // no text's

    bool operator==(const Key&) const = default;
  };

  struct Entry {
    Key key;
    double value = 0;
  };

  std::vector<Entry> entries_;
};

}  // namespace mshconv

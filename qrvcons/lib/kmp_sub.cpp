#include "qrvcons/lib/kmp_sub.h"

namespace qrvcons {

_search_key::_search_key(std::string_view key) : key_(key), skiptbl_(key.size() + 1) {
  for (std::size_t n = 1; n < key.size(); ++n) skiptbl_[n + 1] = advance(skiptbl_[n], key[n]);
}

void _search_key::search_key(char byte) {
  if (!key_found_p()) point_ = advance(point_, byte);
}

std::size_t _search_key::advance(std::size_t matched, char byte) const {
  while (matched > 0 && key_[matched] != byte) matched = skiptbl_[matched];
  return key_[matched] == byte ? matched + 1 : 0;
}

}  // namespace qrvcons

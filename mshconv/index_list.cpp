#include "mshconv/index_list.h"

namespace mshconv {

void IndexList::add(Index index) {
  if (!runs_.empty() && runs_.back().last + 1 == index) {
    runs_.back().last = index;
  } else {
    runs_.push_back({index, index});
  }
}

void IndexList::write_index_list(dos::Output& file, Index offset, std::size_t width) const {
  std::string text;
  for (std::size_t entry = 0; entry < runs_.size(); ++entry) {
    const auto [first, last] = runs_[entry];
    if (entry != 0) text += entry % width == 0 ? '\n' : ',';
    text += std::to_string(first + offset);
    if (last == first) continue;
    text += '-';
    text += std::to_string(last + offset);
  }
  file.write(text);
}

}  // namespace mshconv

#include "mshconv/index_list.h"

#include "platform/dos/line_writer.h"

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
    const Range run = runs_[entry];
    dos::appendInPlace(text, 2 + 2 * dos::maxDecimalLength, [&](char* out) {
      if (entry != 0) *out++ = entry % width == 0 ? '\n' : ',';
      out = dos::writeDecimal(out, run.first + offset);
      if (run.last == run.first) return out;
      *out++ = '-';
      return dos::writeDecimal(out, run.last + offset);
    });
  }
  file.write(text);
}

}  // namespace mshconv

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
  // Written in place, block by block: a list of a large model is hundreds of kilobytes.
  dos::LineWriter lines(file);
  for (std::size_t entry = 0; entry < runs_.size(); ++entry) {
    const bool startsLine = entry % width == 0;
    if (startsLine && entry != 0) lines.endLine();
    char* out = lines.room(2 + 2 * dos::maxDecimalLength);
    if (!startsLine) *out++ = ',';
    const Range run = runs_[entry];
    out = dos::writeDecimal(out, run.first + offset);
    if (run.last != run.first) {
      *out++ = '-';
      out = dos::writeDecimal(out, run.last + offset);
    }
    lines.advance(out);
  }
}

}  // namespace mshconv

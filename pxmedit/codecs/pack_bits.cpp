/*
 * Packs and unpacks rows of one- or two-byte elements as runs and literal stretches. The packer
 * walks the row from its end, puts data before its flag, and reverses the whole at the finish, so
 * that 5 5 5 7 becomes 254 5 0 7. A row to pack must consist of whole elements.
 */
#include "pxmedit/codecs/pack_bits.h"

#include <algorithm>

namespace codecs {
namespace {

constexpr std::size_t longestPiece = 128;
constexpr std::size_t shortestRun = 3;
constexpr std::uint8_t firstRunFlag = 0x80;

/// Builds the packed bytes back to front, so that each flag follows the data that it counts.
class BackwardPacker {
 public:
  explicit BackwardPacker(dos::Bytes& packed) : packed_(packed) { packed_.clear(); }

  void add(dos::ByteView element, std::size_t count) {
    if (count >= shortestRun) {
      closeStretch();
      while (count > 0) {
        const std::size_t piece = std::min(count, longestPiece);
        put(element);
        // A piece of 128 gives 129; a leftover of 1 gives 256, which the cast turns into 0, the
        // flag of one literal element.
        packed_.push_back(static_cast<std::uint8_t>(257 - piece));
        count -= piece;
      }
    }
    for (; count > 0; --count) {
      put(element);
      if (++stretch_ == longestPiece) closeStretch();
    }
  }

  void finish() {
    closeStretch();
    std::reverse(packed_.begin(), packed_.end());
  }

 private:
  void put(dos::ByteView element) {
    // Second byte first, because the final reversal swaps the two.
    if (element.size() == 2) packed_.push_back(element[1]);
    packed_.push_back(element[0]);
  }

  void closeStretch() {
    if (stretch_ > 0) packed_.push_back(static_cast<std::uint8_t>(stretch_ - 1));
    stretch_ = 0;
  }

  dos::Bytes& packed_;
  std::size_t stretch_ = 0;
};

}  // namespace

void packBits(dos::ByteView row, std::size_t elementSize, dos::Bytes& packed) {
  BackwardPacker packer(packed);
  while (!row.empty()) {
    const dos::ByteView element = row.last(elementSize);
    std::size_t count = 0;
    do {
      row = row.first(row.size() - elementSize);
      ++count;
    } while (!row.empty() && row.back() == element.back() &&
             row[row.size() - elementSize] == element.front());
    packer.add(element, count);
  }
  packer.finish();
}

std::size_t unpackBits(dos::ByteView packed, std::size_t elementSize, dos::ByteSpan row) {
  std::size_t filled = 0;
  // A flag without a whole element after it ends the work.
  while (packed.size() > elementSize && filled < row.size()) {
    const std::uint8_t flag = packed.front();
    packed = packed.subspan(1);
    const bool run = flag >= firstRunFlag;
    const std::size_t elements = run ? 257U - flag : flag + 1U;
    // A literal stretch is cut to the whole elements left in `packed`; a run uses up one.
    const std::size_t taken =
        elementSize * (run ? 1 : std::min(elements, packed.size() / elementSize));
    const std::size_t given = std::min(run ? elements * elementSize : taken, row.size() - filled);
    for (std::size_t at = 0; at < given; ++at) {
      // For a run the index stays 0 with one-byte elements and alternates between 0 and 1 with
      // two-byte ones.
      row[filled++] = packed[run ? at & (elementSize - 1) : at];
    }
    packed = packed.subspan(taken);
  }
  return filled;
}

}  // namespace codecs

// Sets of polygons as the MAT and GRP files list them: "0-2,5,7-9".
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "mshconv/model.h"
#include "platform/dos/output.h"

namespace mshconv {

class IndexList {
 public:
  static constexpr std::size_t oneLine = std::numeric_limits<std::size_t>::max();

  /// Indices are added in rising order.
  void add(Index index);

  /// A run of consecutive indices is one entry.
  [[nodiscard]] std::size_t entries() const { return runs_.size(); }

  /// Writes the entries, `width` to a line and each raised by `offset`, without a last line end.
  void write_index_list(dos::Output& file, Index offset, std::size_t width) const;

 private:
  struct Range {
    Index first;
    Index last;
  };

  std::vector<Range> runs_;
};

}  // namespace mshconv

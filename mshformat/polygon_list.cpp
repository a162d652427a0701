#include "mshformat/polygon_list.h"

#include <algorithm>

#include "platform/dos/scanner.h"

namespace mshformat {

PolygonList parsePolygonList(std::string_view text) {
  PolygonList list{.ranges = {}, .rest = text};
  for (;;) {
    const std::string_view item = list.rest.substr(0, list.rest.find_first_not_of("0123456789-"));
    if (item.empty()) return list;

    dos::Scanner scanner(item);
    PolygonRange range;
    if (!scanner.read(range.first)) {
      list.malformed = true;
      return list;
    }
    if (!scanner.literal("-") || !scanner.read(range.last)) range.last = range.first;
    list.ranges.push_back(range);

    list.rest.remove_prefix(item.size());
    if (list.rest.starts_with(',')) list.rest.remove_prefix(1);
  }
}

bool hasPolygons(const PolygonList& list, std::int32_t polygonCount) {
  return !list.malformed && std::ranges::all_of(list.ranges, [&](PolygonRange range) {
    return range.first > range.last || (range.first >= 0 && range.last < polygonCount);
  });
}

}  // namespace mshformat

// Lists of polygon numbers such as "0-11,15,20-22", as MAT and GRP files hold them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mshformat {

/// Both ends belong to the range, and it is empty when `first` is above `last`.
struct PolygonRange {
  std::int32_t first = 0;
  std::int32_t last = 0;

  bool operator==(const PolygonRange&) const = default;
};

struct PolygonList {
  std::vector<PolygonRange> ranges;
  std::string_view rest;   ///< The text from where the reading stopped.
  bool malformed = false;  ///< It stopped at an item that is no number.
};

/// Reads items for as long as the text goes on with a digit or '-'.
PolygonList parsePolygonList(std::string_view text);

struct RaisedList {
  std::string text;
  bool hasPolygons = false;  ///< As hasPolygons() tells of the list that was raised.
};

/// The list with every number that parsePolygonList takes raised by `offset`, and every other
/// character as it was. A list that is no list at all stays as it is. From the same reading, it
/// tells whether the list names only polygons of a model of `polygonCount`.
RaisedList offsetPolygonList(std::string_view text, std::int32_t offset, std::int32_t polygonCount);

/// Whether the list is well formed, and a model of so many polygons has all that it names.
bool hasPolygons(const PolygonList& list, std::int32_t polygonCount);

}  // namespace mshformat

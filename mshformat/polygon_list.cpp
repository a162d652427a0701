#include "mshformat/polygon_list.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/dos/byte_words.h"
#include "platform/dos/format.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace mshformat {
namespace {

/// One item of a list, as far as it is read.
struct Item {
  PolygonRange range;
  bool single = true;
  std::string_view tail;     ///< What the reading leaves of the item.
  std::string_view written;  ///< The item, when it is written as its numbers write: no zero leads.
};

/// The characters from which the next item is read. Empty at the end of the list.
std::string_view itemAt(std::string_view text) {
  const auto end = std::ranges::find_if(text, [](char c) { return !dos::isDigit(c) && c != '-'; });
  return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

/// Reads the digits at `at` into `value`, when there are a few of them, and returns their end. Null
/// when the text is not that simple.
const char* readUsualNumber(std::string_view text, const char* at, std::int32_t& value) {
  const auto [count, digits] = dos::digitRun(dos::loadWord(text, at));
  // Up to eight digits, which an int32 always holds; a longer run goes to the scanner.
  const char* const end = at + count;
  if (count == 0 ||
      (count == sizeof(std::uint64_t) && end != text.data() + text.size() && dos::isDigit(*end))) {
    return nullptr;
  }
  value = static_cast<std::int32_t>(digits);
  return end;
}

/// Reads the item that nearly every list holds, "12" or "12-34", directly from the front of the
/// list, and returns its length. 0 for any other text, which the scanner reads.
std::size_t readUsualItem(std::string_view text, Item& item) {
  const char* const end = text.data() + text.size();
  const char* at = readUsualNumber(text, text.data(), item.range.first);
  if (at == nullptr) return 0;
  bool hasLeadingZero = text.front() == '0' && at - text.data() > 1;
  item.single = at == end || *at != '-';
  if (item.single) {
    item.range.last = item.range.first;
  } else {
    const char* const last = at + 1;
    at = readUsualNumber(text, last, item.range.last);
    if (at == nullptr || (at != end && *at == '-')) return 0;
    hasLeadingZero = hasLeadingZero || (*last == '0' && at - last > 1);
  }
  const auto length = static_cast<std::size_t>(at - text.data());
  if (!hasLeadingZero) item.written = text.substr(0, length);
  return length;
}

/// Reads an item, such as "12-34-5", from all that itemAt() gives.
std::optional<Item> readItem(std::string_view text) {
  dos::Scanner scanner(text);
  Item item;
  if (!scanner.read(item.range.first)) return std::nullopt;
  dos::Scanner after = scanner;
  if (after.literal("-") && after.read(item.range.last)) {
    item.single = false;
    scanner = after;
  } else {
    item.range.last = item.range.first;
  }
  item.tail = scanner.rest();
  return item;
}

/// Calls `visit` with each item and the text that follows it up to the next one, until the list
/// ends or an item is no number. Returns where it stopped.
template <typename Visit>
std::string_view walkList(std::string_view text, bool& malformed, Visit visit) {
  while (!text.empty()) {
    Item item;
    std::size_t length = readUsualItem(text, item);
    if (length == 0) {
      const std::string_view span = itemAt(text);
      if (span.empty()) break;
      const auto read = readItem(span);
      if (!read) {
        malformed = true;
        return text;
      }
      item = *read;
      length = span.size();
    }
    text.remove_prefix(length);
    const bool comma = text.starts_with(',');
    if (comma) text.remove_prefix(1);
    visit(item, comma);
  }
  return text;
}

/// Appends a number of a list, raised.
void appendRaised(std::string& text, std::int32_t number, std::int32_t offset) {
  std::array<char, dos::maxDecimalLength> digits{};
  const char* end = dos::writeDecimal(digits.data(), std::int64_t{number} + offset);
  text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

bool fits(PolygonRange range, std::int32_t polygonCount) {
  return range.first > range.last || (range.first >= 0 && range.last < polygonCount);
}

}  // namespace

PolygonList parsePolygonList(std::string_view text) {
  PolygonList list;
  list.rest = walkList(text, list.malformed,
                       [&](const Item& item, bool) { list.ranges.push_back(item.range); });
  return list;
}

RaisedList offsetPolygonList(std::string_view text, std::int32_t offset,
                             std::int32_t polygonCount) {
  RaisedList raised;
  raised.text.reserve(text.size());  // the usual raised list is about as long
  bool malformed = false;
  bool named = true;
  const std::string_view rest = walkList(text, malformed, [&](const Item& item, bool comma) {
    named = named && fits(item.range, polygonCount);
    if (offset == 0 && !item.written.empty()) {
      raised.text.append(item.written);
    } else {
      appendRaised(raised.text, item.range.first, offset);
      if (!item.single) {
        raised.text += '-';
        appendRaised(raised.text, item.range.last, offset);
      }
    }
    raised.text.append(item.tail);
    if (comma) raised.text += ',';
  });
  raised.text.append(rest);
  raised.hasPolygons = named && !malformed;
  return raised;
}

bool hasPolygons(const PolygonList& list, std::int32_t polygonCount) {
  return !list.malformed && std::ranges::all_of(list.ranges, [&](PolygonRange range) {
    return fits(range, polygonCount);
  });
}

}  // namespace mshformat

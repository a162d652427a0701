#include "mshformat/polygon_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace mshformat {
namespace {

/// One item of a list, as far as it is read.
struct Item {
  PolygonRange range;
  bool single = true;
  std::string_view tail;  ///< What the reading leaves of the item.
};

/// The characters from which the next item is read. Empty at the end of the list.
std::string_view itemAt(std::string_view text) {
  const auto end = std::ranges::find_if(text, [](char c) { return !dos::isDigit(c) && c != '-'; });
  return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

/// The digits at the front of `text`, when there are a few of them, and how many. A count of 0 says
/// that the text is not that simple.
std::pair<std::int32_t, std::size_t> usualNumber(std::string_view text) {
  constexpr std::size_t usualDigits = 9;  // which an int32 always holds
  std::int32_t value = 0;
  std::size_t length = 0;
  for (; length < text.size() && dos::isDigit(text[length]); ++length) {
    if (length == usualDigits) return {0, 0};
    value = value * 10 + (text[length] - '0');
  }
  return {value, length};
}

/// The item that nearly every list holds, "12" or "12-34", read directly. None for any other text,
/// which the scanner reads.
std::optional<Item> readUsualItem(std::string_view text) {
  const auto [first, firstLength] = usualNumber(text);
  if (firstLength == 0) return std::nullopt;
  text.remove_prefix(firstLength);
  if (text.empty()) return Item{.range = {first, first}};
  if (text.front() != '-') return std::nullopt;
  const auto [last, lastLength] = usualNumber(text.substr(1));
  if (lastLength == 0) return std::nullopt;
  return Item{.range = {first, last}, .single = false, .tail = text.substr(1 + lastLength)};
}

std::optional<Item> readItem(std::string_view text) {
  if (auto item = readUsualItem(text)) return item;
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
  for (std::string_view span; !(span = itemAt(text)).empty();) {
    const auto item = readItem(span);
    if (!item) {
      malformed = true;
      return text;
    }
    text.remove_prefix(span.size());
    const bool comma = text.starts_with(',');
    if (comma) text.remove_prefix(1);
    visit(*item, comma);
  }
  return text;
}

}  // namespace

PolygonList parsePolygonList(std::string_view text) {
  PolygonList list;
  list.rest = walkList(text, list.malformed,
                       [&](const Item& item, bool) { list.ranges.push_back(item.range); });
  return list;
}

std::string offsetPolygonList(std::string_view text, std::int32_t offset) {
  std::string raised;
  raised.reserve(text.size());  // the usual raised list is about as long
  const auto addNumber = [&](std::int32_t value) {
    std::array<char, sizeof("-4294967296")> digits{};
    const auto end = std::to_chars(digits.begin(), digits.end(), std::int64_t{value} + offset).ptr;
    raised.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
  };
  bool malformed = false;
  const std::string_view rest = walkList(text, malformed, [&](const Item& item, bool comma) {
    addNumber(item.range.first);
    if (!item.single) {
      raised += '-';
      addNumber(item.range.last);
    }
    raised.append(item.tail);
    if (comma) raised += ',';
  });
  return raised.append(rest);
}

bool hasPolygons(const PolygonList& list, std::int32_t polygonCount) {
  return !list.malformed && std::ranges::all_of(list.ranges, [&](PolygonRange range) {
    return range.first > range.last || (range.first >= 0 && range.last < polygonCount);
  });
}

}  // namespace mshformat

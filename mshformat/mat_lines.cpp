/*
 * Splits material lines and reads or writes their numbers. Parsing and formatting share one walk,
 * forEachNumber, so that both follow the same order. parseMaterialHead comes first; its kind
 * letter goes to findMaterialKind, and the kind then tells how many numbers to take from the rest.
 */
#include "mshformat/mat_lines.h"

#include <algorithm>
#include <utility>

#include "platform/dos/format.h"
#include "platform/dos/scanner.h"

namespace mshformat {
namespace {

// Letter, textured, colours. A textured kind has 1 texture number and 8 coordinates ahead of its
// colours, so D has 1 + 8 + 3 = 12 numbers and H has 1 + 8 + 12 = 21.
constexpr std::array<MaterialKind, 5> kinds{{
    {'C', false, 1},
    {'G', false, 4},
    {'T', true, 0},
    {'D', true, 1},
    {'H', true, 4},
}};

/// Calls `visit` for each number that the kind has, in the order of the line.
template <typename Numbers, typename Visit>
void forEachNumber(Numbers& numbers, const MaterialKind& kind, Visit visit) {
  if (kind.textured) {
    visit(numbers.texture);
    for (auto& corner : numbers.uv) std::ranges::for_each(corner, visit);
  }
  for (std::size_t corner = 0; corner < kind.colours; ++corner) {
    std::ranges::for_each(numbers.colours[corner], visit);
  }
}

}  // namespace

std::optional<std::int32_t> parseCountLine(std::string_view line) {
  std::int32_t count = 0;
  if (!dos::Scanner(line).read(count)) return std::nullopt;
  return count;
}

const MaterialKind* findMaterialKind(char letter) {
  const auto* kind = std::ranges::find(kinds, letter, &MaterialKind::letter);
  return kind == kinds.end() ? nullptr : kind;
}

std::optional<MaterialHead> parseMaterialHead(std::string_view line) {
  dos::Scanner scanner(line);
  MaterialHead head;
  // An unknown kind letter passes here; findMaterialKind gives null for it.
  if (!scanner.read(head.polygons) || !scanner.readHexWord(head.flag) ||
      !scanner.read(head.shading, head.kind)) {
    return std::nullopt;
  }
  scanner.skipSpace();
  head.numbers = scanner.rest();
  if (head.numbers.empty()) return std::nullopt;
  return head;
}

std::optional<MaterialNumbers> parseMaterialNumbers(std::string_view text,
                                                    const MaterialKind& kind) {
  dos::Scanner scanner(text);
  MaterialNumbers numbers;
  bool complete = true;
  // The walk cannot stop early, so `complete` blocks further reads after the first failure.
  // Numbers beyond those of the kind are ignored.
  forEachNumber(numbers, kind,
                [&](std::int32_t& number) { complete = complete && scanner.read(number); });
  if (!complete) return std::nullopt;
  return numbers;
}

std::string formatMaterialNumbers(const MaterialNumbers& numbers, const MaterialKind& kind) {
  std::string text;
  forEachNumber(numbers, kind,
                [&](std::int32_t number) { dos::appendFormat(text, " %d", number); });
  return text;
}

void swapCorners(MaterialNumbers& numbers) {
  std::swap(numbers.uv[1], numbers.uv[2]);
  // For a kind with one colour or none, both slots hold 0 and this changes nothing.
  std::swap(numbers.colours[1], numbers.colours[2]);
}

}  // namespace mshformat

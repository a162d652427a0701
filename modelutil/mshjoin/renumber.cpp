#include "modelutil/mshjoin/renumber.h"

#include <array>
#include <bit>

#include "mshformat/mat_lines.h"
#include "mshformat/polygon_list.h"
#include "mshformat/version.h"
#include "platform/dos/byte_words.h"
#include "platform/dos/format.h"
#include "platform/dos/line_writer.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace mshjoin {
namespace {

using namespace mshformat;
using modelutil::SetFile;

constexpr std::string_view blanks = " \t";
constexpr std::string_view surplus = "more lines than the count says";

/// Indices that a polygon does not use may hold anything, so the sum is made wide.
std::int32_t raised(std::int32_t index, const Table& table) {
  return static_cast<std::int32_t>(std::int64_t{index} + table.offset);
}

std::int32_t needCount(SetFile& file, std::string_view line) {
  const auto count = parseCountLine(line);
  if (!count || !isCount(*count)) file.fail("expected a count from 0 to 65535");
  return *count;
}

/// The line read last, as it is copied: without its indentation.
std::string_view copied(const SetFile& file) {
  std::string_view line = file.line();
  line.remove_prefix(std::min(line.size(), line.find_first_not_of(blanks)));
  return line;
}

/// Once the first line is in, makes room for `count` lines as long: the lines of a table are mostly
/// alike, and the text is then not copied as it grows.
void reserveLines(std::string& lines, std::int32_t count) {
  lines.reserve(lines.size() * static_cast<std::size_t>(count));
}

std::string copyVectors(SetFile& file, std::int32_t count) {
  std::string lines;
  for (std::int32_t index = 0; index < count; ++index) {
    file.appendVectorLine(lines);
    dos::endLine(lines);
    if (index == 0) reserveLines(lines, count);
  }
  return lines;
}

void raisePolygon(PolygonLine& polygon, const Tables& tables) {
  const bool isSprite = (polygon.type & polygonTypes::mask) == polygonTypes::sprite;
  for (std::size_t corner = 0; corner < polygon.vertices.size(); ++corner) {
    const bool isSize = isSprite && (corner == 1 || corner == 2);
    if (!isSize) polygon.vertices[corner] = raised(polygon.vertices[corner], tables.vertices);
    polygon.normals[corner] = raised(polygon.normals[corner], tables.normals);
  }
}

/// Whether a group line holds only a list as the kit writes it, "0-11,15", with no blanks and no
/// zeros in front of a number: then it is its own compact list.
bool isCompactList(std::string_view line) {
  constexpr std::size_t mostDigits = 9;  // which the scanner reads back as they stand
  bool isRange = false;
  for (std::size_t at = 0;;) {
    const std::size_t start = at;
    while (at < line.size() && dos::isDigit(line[at])) ++at;
    const std::size_t digits = at - start;
    if (digits == 0 || digits > mostDigits || (digits > 1 && line[start] == '0')) return false;
    if (at == line.size()) return true;
    const char separator = line[at++];
    if (separator != ',' && (separator != '-' || isRange)) return false;
    isRange = separator == '-';
  }
}

/// The polygon list at the front of a group line, and the text behind it. Blanks may stand around
/// the list's separators; they are dropped into `compact`, so that the list reads as the list of a
/// material line does.
std::pair<std::string_view, std::string_view> splitGroupLine(std::string_view line,
                                                             std::string& compact) {
  if (isCompactList(line)) return {line, {}};
  dos::Scanner scanner(line);
  for (std::int32_t number = 0; scanner.read(number);) {
    std::array<char, dos::maxDecimalLength> digits{};
    const char* end = dos::writeDecimal(digits.data(), number);
    compact.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
    dos::Scanner ahead = scanner;
    char separator = 0;
    if (!ahead.read(separator) || (separator != '-' && separator != ',')) break;
    compact += separator;
    scanner = ahead;
  }
  return {compact, scanner.rest()};
}

/// The next line of a group, with its polygon list raised.
std::string needRaisedList(SetFile& file, const Table& polygons) {
  std::string compact;
  const auto [list, rest] = splitGroupLine(file.need(), compact);
  RaisedList raised = offsetPolygonList(list, polygons.offset, polygons.count);
  if (!raised.hasPolygons) file.fail("polygon number out of range");
  return std::move(raised.text.append(rest));
}

/// The line with its texture number raised, and its corners in the current form. `numberText` is
/// where the line's numbers are written; they end it.
std::string raiseNumbers(const SetFile& file, std::string line, std::string_view numberText,
                         MaterialNumbers numbers, const MaterialKind& kind, const Tables& tables) {
  if (kind.textured) {
    numbers.texture += tables.textures.offset;
    if (numbers.texture > maxTextureNumber) file.fail("joined texture number above 255");
  }

  const std::size_t start = line.size() - numberText.size();
  if (file.isOldForm() && (kind.textured || kind.colours > 1)) {
    swapCorners(numbers);
    line.replace(start, std::string::npos, dos::trim(formatMaterialNumbers(numbers, kind)));
  } else if (kind.textured) {
    line.replace(start, numberText.find_first_of(blanks), std::to_string(numbers.texture));
  }
  return line;
}

/// A material line as the linker reads it, with its list raised.
std::string needMaterial(SetFile& file, const Tables& tables, ModelCheck& check) {
  const auto read = parseMaterialHead(file.need());
  const MaterialKind* kind = read ? findMaterialKind(read->kind) : nullptr;
  const auto numbers = kind ? parseMaterialNumbers(read->numbers, *kind) : std::nullopt;
  if (!numbers) file.fail("expected a material of kind C, G, T, D or H with all its numbers");
  if (const auto fault = check.addMaterial(*read, kind, *numbers)) file.fail(*fault);

  const std::string_view written = copied(file);
  const auto listEnd = static_cast<std::size_t>(read->polygons.end() - written.begin());
  RaisedList raised =
      offsetPolygonList(written.substr(0, listEnd), tables.polygons.offset, tables.polygons.count);
  return raiseNumbers(file, std::move(raised.text.append(written.substr(listEnd))), read->numbers,
                      *numbers, *kind, tables);
}

/// A group's header ends in its numbers of list lines and of entries; its name may hold anything.
std::int32_t listLineCount(const SetFile& file) {
  std::string_view header = file.line();
  std::string_view word;
  for (int fromEnd = 0; fromEnd < 2; ++fromEnd) {
    header = dos::trim(header);
    word = header.substr(header.find_last_not_of("0123456789") + 1);
    header.remove_suffix(word.size());
  }
  if (word.empty()) file.fail("expected a group's name and two numbers");
  return dos::toLong(word);
}

/// The high bit of each byte of the word that is a digit or a blank, and no other bit.
constexpr std::uint64_t digitOrBlankBytes(std::uint64_t word) {
  // Bytes below 0x80 carry out of no sum, so that each byte is judged alone.
  const std::uint64_t low = word & ~dos::highBits;
  const std::uint64_t fromZero = low + dos::everyByte * (0x80 - '0');
  const std::uint64_t pastNine = low + dos::everyByte * (0x80 - '9' - 1);
  return (fromZero & ~pastNine & ~word & dos::highBits) | dos::bytesEqual(word, ' ');
}

bool isDigitsAndBlanks(std::string_view line) {
  constexpr std::size_t size = sizeof(std::uint64_t);
  const char* at = line.data();
  const char* const end = at + line.size();
  std::uint64_t all = dos::highBits;
  for (; end - at >= static_cast<std::ptrdiff_t>(size); at += size) {
    all &= digitOrBlankBytes(dos::loadEight(at));
  }
  if (all != dos::highBits) return false;
  if (at == end) return true;
  // The last few bytes, with zeros above them, which are neither.
  const std::uint64_t wanted = dos::highBits >> 8 * (size - static_cast<std::size_t>(end - at));
  return (digitOrBlankBytes(dos::loadShort(at, end)) & wanted) == wanted;
}

void fill(Table& table, std::int32_t count, std::string lines) {
  table.count = count;
  table.lines = std::move(lines);
}

}  // namespace

ModelCheck readPly(SetFile& file, Tables& tables) {
  const PlyCounts counts = file.needPlyCounts();
  ModelCheck check(counts, static_cast<std::size_t>(tables.textures.count));
  std::string vertices = copyVectors(file, counts.vertices);
  std::string normals = copyVectors(file, counts.normals);
  std::string polygons;
  // Room for the longest lines, which the pages that are never written do not take.
  polygons.reserve(static_cast<std::size_t>(counts.polygons) *
                   (maxPolygonLineLength + dos::textLineEnd.size()));
  const bool isKept =
      tables.vertices.offset == 0 && tables.normals.offset == 0 && !file.isOldForm();
  for (std::int32_t index = 0; index < counts.polygons; ++index) {
    PolygonLine polygon = file.needPolygon(counts.vertices);
    if (!isKnownType(polygon.type)) file.fail("unknown polygon type");
    check.addPolygon(polygon);
    if (isKept && isWrittenPolygonLine(file.line(), polygon)) {
      polygons.append(file.line());
    } else {
      raisePolygon(polygon, tables);
      appendPolygonLine(polygons, polygon);
    }
    dos::endLine(polygons);
  }
  if (const auto more = file.next(); more && parsePolygonLine(*more)) file.fail(surplus);

  fill(tables.vertices, counts.vertices, std::move(vertices));
  fill(tables.normals, counts.normals, std::move(normals));
  fill(tables.polygons, counts.polygons, std::move(polygons));
  return check;
}

void readMat(SetFile& file, Tables& tables, ModelCheck& check) {
  const std::int32_t count = needCount(file, file.need());
  std::string lines;
  for (std::int32_t index = 0; index < count; ++index) {
    lines.append(needMaterial(file, tables, check));
    dos::endLine(lines);
  }
  if (const auto more = file.next(); more && parseCountLine(*more) && parseMaterialHead(*more)) {
    file.fail(surplus);
  }
  if (const auto fault = check.firstFault()) {
    file.fail(dos::format("polygon %u: %s", fault->polygon, fault->what));
  }
  fill(tables.materials, count, std::move(lines));
}

void readGrp(SetFile& file, Tables& tables) {
  // The linker never reads a GRP file, so its version line may be missing, and its lines may be
  // indented.
  file.passIndented();
  std::string_view first = file.need();
  if (isVersionLine(first, FileKind::grp)) first = file.need();
  const std::int32_t count = needCount(file, first);
  std::string lines;
  for (std::int32_t index = 0; index < count; ++index) {
    file.need();
    lines.append(copied(file));
    dos::endLine(lines);
    for (std::int32_t due = listLineCount(file); due > 0; --due) {
      lines.append(needRaisedList(file, tables.polygons));
      dos::endLine(lines);
    }
  }
  constexpr std::string_view dosEndOfFile = "\x1A";
  if (const auto more = file.next(); more && *more != dosEndOfFile) file.fail(surplus);
  fill(tables.groups, count, std::move(lines));
}

bool isWrittenPolygonLine(std::string_view line, const PolygonLine& polygon) {
  // Numbers below these limits are read without overflow, so each writes again as its digits stand
  // unless a zero leads them. A run of more digits can only write shorter.
  constexpr std::uint32_t typeLimit = 1U << 28;  // seven hexadecimal digits
  constexpr std::uint32_t limit = 1000000000;    // nine decimal digits
  const auto type = static_cast<std::uint32_t>(polygon.type);
  bool fits = type < typeLimit;
  std::size_t length = (static_cast<std::size_t>(std::bit_width(type | 1)) + 3) / 4;
  for (const auto& indices : {polygon.vertices, polygon.normals}) {
    for (const std::int32_t index : indices) {
      const auto number = static_cast<std::uint32_t>(index);
      fits = fits && number < limit;
      length += 1 + dos::decimalLength(number);
    }
  }
  // So a line of digits and blanks that is as long as the written one holds no second blank, no
  // text behind the last number, and each number as it is written.
  return fits && line.size() == length && isDigitsAndBlanks(line);
}

void addInputGroup(std::string_view name, Tables& tables) {
  const Table& polygons = tables.polygons;
  ++tables.groups.count;
  const std::string_view marked =
      name.starts_with('#') || name.starts_with('@') ? "./" : "";  // or readers would skip it
  dos::appendEnded(tables.groups.lines,
                   polygons.count == 0
                       ? dos::format("%s%s 0 0\n", marked, name)
                       : dos::format("%s%s 1 %d\n%d-%d\n", marked, name, polygons.count,
                                     polygons.offset, polygons.offset + polygons.count - 1));
}

}  // namespace mshjoin

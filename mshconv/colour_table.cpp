/*
 * Turns the numbers of a colour file, or the palette's entries, into a table, and answers look-ups
 * from it. The text is sized first, by its lines, and then read from front to back as one stream,
 * four numbers to an entry. Wrong or missing data ends the run. A number that the table lacks goes
 * on to the palette.
 */
#include "mshconv/colour_table.h"

#include <algorithm>
#include <optional>

#include "mshconv/exit_codes.h"
#include "platform/dos/input_file.h"
#include "platform/dos/text.h"

namespace mshconv {
namespace {

constexpr std::string_view reportName = "COLOR";

/// One entry for each line, though the numbers themselves may be spread over the lines in any way.
std::size_t countEntries(std::string_view text) {
  // Without a newline, rfind gives npos and adding 1 wraps it to 0, so the whole text is the last
  // line. Two lines count as 2 whether or not a newline ends the second. An empty line before the
  // last newline counts too, and its entry needs four numbers like the others.
  const std::string_view lastLine = text.substr(text.rfind('\n') + 1);
  return std::count(text.begin(), text.end(), '\n') + (dos::trim(lastLine).empty() ? 0 : 1);
}

class ColourReader {
 public:
  ColourReader(const Run& run, std::string_view name, std::string_view text)
      : run_(run), name_(name), rest_(text) {}

  ColourTable read() {
    // The entries are counted here because each take shortens rest_.
    ColourTable table(run_.context, countEntries(rest_), reportName);
    for (ColourEntry& entry : table) {
      // Braces are evaluated from left to right, which keeps the numbers in file order.
      entry = {take<std::int16_t>(),
               {take<std::uint8_t>(), take<std::uint8_t>(), take<std::uint8_t>()}};
    }
    while (read_color_number()) {
      // Surplus numbers are ignored, but a wrong character is an error wherever it stands.
    }
    return table;
  }

 private:
  template <typename Field>
  Field take() {
    // The cast keeps the low bits: 300 becomes 44 as a colour part, and 65535 becomes -1 as a
    // colour number. A minus sign is refused as a bad character.
    if (const auto number = read_color_number()) return static_cast<Field>(*number);
    run_.fail(exitCodes::colourEntryCutShort, "Bad data in %s line = %u\n", name_, line_);
  }

  /// The low 16 bits of the next number, or none at the end of the file.
  std::optional<std::uint16_t> read_color_number() {
    std::optional<std::uint16_t> number;
    while (!rest_.empty()) {
      const char c = rest_.front();
      rest_.remove_prefix(1);
      if (dos::isDigit(c)) {
        // 65541 arrives as 6554 * 10 + 1 and is cut to 5.
        number = static_cast<std::uint16_t>(number.value_or(0) * 10 + (c - '0'));
        continue;
      }
      if (c != ' ' && c != '\t' && c != '\n') {
        run_.fail(exitCodes::badColourCharacter, "Bad Data \"%c\" in %s line=%u\n", c, name_,
                  line_);
      }
      if (c == '\n') ++line_;
      // Blanks before a number are passed over; the first one after it ends it and is used up.
      if (number) break;
    }
    return number;
  }

  const Run& run_;
  std::string_view name_;
  std::string_view rest_;
  std::size_t line_ = 1;
};

ColourTable readColourFile(const Run& run, std::string_view name) {
  dos::InputFile file(name, dos::Mode::text);
  if (!file) run.fail(exitCodes::colourFileUnreadable, run.release.cannotOpen, name);
  const dos::Bytes bytes = file.readAll();
  if (file.error()) {
    run.fail(exitCodes::colourFileUnreadable, "%s", dos::failureLine(name, file.error()));
  }
  return ColourReader(run, name, dos::asText(bytes)).read();
}

}  // namespace

ColourTable load_color_table(const Run& run, const Palette& palette) {
  if (run.options.colourFile) return readColourFile(run, *run.options.colourFile);
  const auto entries = palette.entries();
  ColourTable table(run.context, entries.size(), reportName);
  std::copy(entries.begin(), entries.end(), table.begin());
  return table;
}

Rgb Colours::lookUp(const Run& run, std::int16_t number, std::uint64_t line) {
  for (const ColourEntry& entry : table) {
    if (entry.number == number) return entry.colour;
  }
  // The answer is not added to the table, so the same number asks the palette again next time.
  const Rgb colour = palette.take(number);
  run.verbose("Warning: Undefined color=%3d.  (%3d %3d %3d) is assigned(line=%ld).\n", number,
              colour.red, colour.green, colour.blue, line);
  return colour;
}

}  // namespace mshconv

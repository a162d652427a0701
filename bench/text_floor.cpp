// The bare work of a model tool, done with the standard library alone, as the bar that the tool's
// time is held against. It reads files, splits their lines, reads every number on them, and writes
// as much as the tool writes. Each pass reads the files and splits their lines again, but only the
// first reads the numbers:
//
//     text_floor [-passes N] [-reals N] [-integers N] [-lines N] [-bytes N] -o OUTPUT INPUT...
//
// Reals are written as "% 10E" writes them, and integers as decimals. With -bytes, the output is
// that many bytes of the numbers' text, with no regard for lines.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Settings {
  int passes = 1;
  std::uint64_t reals = 0;
  std::uint64_t integers = 0;
  std::uint64_t lines = 0;
  std::uint64_t bytes = 0;
  const char* output = nullptr;
  std::vector<const char*> inputs;
};

[[noreturn]] void usage() {
  std::fputs(
      "usage: text_floor [-passes N] [-reals N] [-integers N] [-lines N] [-bytes N] "
      "-o OUTPUT INPUT...\n",
      stderr);
  std::exit(2);
}

Settings settingsOf(int argc, char** argv) {
  Settings settings;
  for (int k = 1; k < argc; ++k) {
    const std::string_view option = argv[k];
    if (option[0] != '-') {
      settings.inputs.push_back(argv[k]);
      continue;
    }
    if (++k == argc) usage();
    const std::string_view value = argv[k];
    std::uint64_t number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    if (option == "-o") {
      settings.output = argv[k];
    } else if (option == "-passes") {
      settings.passes = static_cast<int>(number);
    } else if (option == "-reals") {
      settings.reals = number;
    } else if (option == "-integers") {
      settings.integers = number;
    } else if (option == "-lines") {
      settings.lines = number;
    } else if (option == "-bytes") {
      settings.bytes = number;
    } else {
      usage();
    }
  }
  if (!settings.output || settings.inputs.empty()) usage();
  return settings;
}

/// Reads every number of the line: each run of characters between blanks that reads as one.
void readNumbers(std::string_view line, std::vector<double>& numbers) {
  const char* next = line.data();
  const char* const end = next + line.size();
  while (next != end) {
    if (*next == ' ' || *next == '\t' || *next == '\r') {
      ++next;
      continue;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(next, end, value);
    if (error == std::errc()) numbers.push_back(value);
    next = stop;
    while (next != end && *next != ' ' && *next != '\t' && *next != '\r') ++next;
  }
}

/// Splits the file at its line feeds and, given a place for them, reads its numbers.
void readFile(const char* name, std::vector<double>* numbers) {
  std::FILE* file = std::fopen(name, "rb");
  if (!file) {
    std::perror(name);
    std::exit(1);
  }
  constexpr std::size_t block = 65536;
  std::vector<char> buffer(block);
  std::size_t kept = 0;
  for (;;) {
    const std::size_t count = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file);
    const std::size_t filled = kept + count;
    const char* line = buffer.data();
    const char* const end = line + filled;
    while (const auto* feed = static_cast<const char*>(std::memchr(line, '\n', end - line))) {
      if (numbers) readNumbers({line, static_cast<std::size_t>(feed - line)}, *numbers);
      line = feed + 1;
    }
    kept = static_cast<std::size_t>(end - line);
    if (count == 0) {
      if (numbers) readNumbers({line, kept}, *numbers);
      break;
    }
    std::memmove(buffer.data(), line, kept);
    if (kept == buffer.size()) buffer.resize(2 * buffer.size());
  }
  std::fclose(file);
}

/// The text of `reals` and `integers` numbers, taken in turn from those read, in `lines` lines.
std::string textOf(const Settings& settings, const std::vector<double>& numbers) {
  std::string text;
  const std::uint64_t items = settings.reals + settings.integers;
  const std::uint64_t perLine = settings.lines ? (items + settings.lines - 1) / settings.lines : 0;
  std::uint64_t lines = 0;
  char field[64];
  for (std::uint64_t k = 0; k < items; ++k) {
    const double value = numbers.empty() ? 0 : numbers[k % numbers.size()];
    char* end =
        k < settings.reals
            ? std::to_chars(field, field + sizeof field, value, std::chars_format::scientific, 6)
                  .ptr
            : std::to_chars(field, field + sizeof field, static_cast<std::int64_t>(value)).ptr;
    text.push_back(' ');
    text.append(field, end);
    if (perLine && (k + 1) % perLine == 0) {
      text.push_back('\n');
      ++lines;
    }
  }
  for (; lines < settings.lines; ++lines) text.push_back('\n');
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const Settings settings = settingsOf(argc, argv);
  std::vector<double> numbers;
  for (int pass = 0; pass < settings.passes; ++pass) {
    for (const char* name : settings.inputs) readFile(name, pass == 0 ? &numbers : nullptr);
  }
  std::string text = textOf(settings, numbers);
  if (settings.bytes) {
    if (text.empty()) text = " ";
    while (text.size() < settings.bytes) text += text;
    text.resize(settings.bytes);
  }

  std::FILE* output = std::fopen(settings.output, "wb");
  if (!output || std::fwrite(text.data(), 1, text.size(), output) != text.size() ||
      std::fclose(output) != 0) {
    std::perror(settings.output);
    return 1;
  }
  return 0;
}

// The bars that a model tool's time is held against. As the floor, it does only what no tool can
// skip: it reads the files, finds their line ends and writes as many bytes as the tool:
//
//     text_floor [-numbers] [-reals N] [-integers N] [-lines N] [-o OUTPUT BYTES]... INPUT...
//
// An input named twice is read twice. Each OUTPUT gets exactly BYTES bytes, written over the old
// file in place, as the cheapest way to put bytes into a file.
//
// With the other options it is the plain way: the standard library's readers and writers where a
// tool has readers and writers of its own. -numbers reads every number of the inputs with
// std::from_chars, on an input's first reading. -reals, -integers and -lines write that many
// numbers with std::to_chars, reals as "%e" writes them, in that many lines, and the text is then
// cut or repeated to fill the outputs.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Output {
  const char* name;
  std::uint64_t bytes;
};

struct Settings {
  bool numbers = false;
  std::uint64_t reals = 0;
  std::uint64_t integers = 0;
  std::uint64_t lines = 0;
  std::vector<Output> outputs;
  std::vector<const char*> inputs;
};

[[noreturn]] void usage() {
  std::fputs(
      "usage: text_floor [-numbers] [-reals N] [-integers N] [-lines N] [-o OUTPUT BYTES]... "
      "INPUT...\n",
      stderr);
  std::exit(2);
}

[[noreturn]] void fail(const char* name) {
  std::perror(name);
  std::exit(1);
}

std::uint64_t numberOf(const char* text) {
  const std::string_view value = text;
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) usage();
  return number;
}

Settings settingsOf(int argc, char** argv) {
  Settings settings;
  const auto value = [&](int& k) {
    if (++k == argc) usage();
    return argv[k];
  };
  for (int k = 1; k < argc; ++k) {
    const std::string_view option = argv[k];
    if (option[0] != '-') {
      settings.inputs.push_back(argv[k]);
    } else if (option == "-numbers") {
      settings.numbers = true;
    } else if (option == "-reals") {
      settings.reals = numberOf(value(k));
    } else if (option == "-integers") {
      settings.integers = numberOf(value(k));
    } else if (option == "-lines") {
      settings.lines = numberOf(value(k));
    } else if (option == "-o") {
      const char* name = value(k);
      settings.outputs.push_back({name, numberOf(value(k))});
    } else {
      usage();
    }
  }
  if (settings.outputs.empty() || settings.inputs.empty()) usage();
  return settings;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// Reads every number of the line: each run of characters between blanks that reads as one.
void readNumbers(std::string_view line, std::vector<double>& numbers) {
  const char* next = line.data();
  const char* const end = next + line.size();
  while (next != end) {
    if (isBlank(*next)) {
      ++next;
      continue;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(next, end, value);
    if (error == std::errc()) numbers.push_back(value);
    next = stop;
    while (next != end && !isBlank(*next)) ++next;
  }
}

/// What the reading has found, so that none of it can be left out.
struct Reading {
  std::uint64_t lines = 0;
  std::vector<double> numbers;
  std::string text;  // the start of the first input, to write when no numbers are asked for
};

/// Reads the file a block at a time and finds its line ends; given a place for them, it reads the
/// numbers of each line too.
void readFile(const char* name, Reading& reading, std::vector<double>* numbers) {
  // Static, so that no page of it is touched before a read fills it.
  static std::array<char, std::size_t{1} << 20> buffer;
  const int file = open(name, O_RDONLY);
  if (file < 0) fail(name);
  std::size_t kept = 0;
  for (;;) {
    const ssize_t count = read(file, buffer.data() + kept, buffer.size() - kept);
    if (count < 0) fail(name);
    const std::size_t filled = kept + static_cast<std::size_t>(count);
    if (reading.text.empty()) {
      reading.text.assign(buffer.data(), std::min<std::size_t>(filled, 65536));
    }
    const char* line = buffer.data();
    const char* const end = line + filled;
    while (const auto* feed = static_cast<const char*>(std::memchr(line, '\n', end - line))) {
      if (numbers) readNumbers({line, static_cast<std::size_t>(feed - line)}, *numbers);
      ++reading.lines;
      line = feed + 1;
    }
    kept = static_cast<std::size_t>(end - line);
    if (count == 0) {
      if (numbers) readNumbers({line, kept}, *numbers);
      break;
    }
    if (!numbers) {
      kept = 0;  // the lines need not be whole
    } else if (kept == buffer.size()) {
      std::fprintf(stderr, "%s: a line longer than %zu bytes\n", name, buffer.size());
      std::exit(1);
    } else {
      std::memmove(buffer.data(), line, kept);
    }
  }
  close(file);
}

/// The text of `reals` and `integers` numbers, taken in turn from those read, in `lines` lines.
std::string numbersText(const Settings& settings, const std::vector<double>& numbers) {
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

/// Writes the output's bytes over the file, the text again and again, and cuts it behind them.
void writeOutput(const Output& output, std::string_view text) {
  const int file = open(output.name, O_WRONLY | O_CREAT, 0644);
  if (file < 0) fail(output.name);
  for (std::uint64_t written = 0; written < output.bytes;) {
    const std::size_t length =
        static_cast<std::size_t>(std::min<std::uint64_t>(text.size(), output.bytes - written));
    const ssize_t count = write(file, text.data(), length);
    if (count <= 0) fail(output.name);
    written += static_cast<std::uint64_t>(count);
  }
  if (ftruncate(file, static_cast<off_t>(output.bytes)) != 0 || close(file) != 0) {
    fail(output.name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Settings settings = settingsOf(argc, argv);
  Reading reading;
  std::set<std::string_view> read;
  for (const char* name : settings.inputs) {
    const bool first = read.insert(name).second;
    readFile(name, reading, settings.numbers && first ? &reading.numbers : nullptr);
  }

  std::string text = numbersText(settings, reading.numbers);
  if (text.empty()) text = std::move(reading.text);
  if (text.empty()) text = std::string(reading.lines % 64 + 1, '\n');
  if (text.size() < 65536) {  // so that a write takes no less than a tool's
    const std::string unit = text;
    while (text.size() < 65536) text += unit;
  }
  for (const Output& output : settings.outputs) writeOutput(output, text);
  return 0;
}

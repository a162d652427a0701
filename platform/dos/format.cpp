#include "platform/dos/format.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/dos/text.h"

namespace dos {
namespace {

constexpr int maxPrecision = 40;
constexpr std::size_t maxWholeDigits = 309;  // of a double
using DigitBuffer = std::array<char, maxWholeDigits + maxPrecision + 8>;

/// What stands between a '%' and the end of its conversion.
struct Conversion {
  bool leftAligned = false;
  bool zeroPadded = false;
  char positiveSign = 0;
  std::size_t width = 0;
  int precision = -1;
  char letter = 0;
};

[[noreturn]] void badFormat() { throw std::logic_error("a format does not fit its arguments"); }

template <typename T>
const T& valueOf(const FormatArgument& argument) {
  const T* value = std::get_if<T>(&argument.value);
  if (!value) badFormat();
  return *value;
}

/// Takes one conversion off the front of `rest`, which begins after the '%'.
Conversion takeConversion(std::string_view& rest) {
  std::size_t at = 0;
  const auto current = [&] { return at < rest.size() ? rest[at] : '\0'; };
  const auto takeNumber = [&] {
    int number = 0;
    for (; isDigit(current()); ++at) number = number * 10 + (current() - '0');
    return number;
  };

  Conversion conversion;
  for (;; ++at) {
    const char flag = current();
    if (flag == '-') {
      conversion.leftAligned = true;
    } else if (flag == '0') {
      conversion.zeroPadded = true;
    } else if (flag == '+' || flag == ' ') {
      conversion.positiveSign = std::max(conversion.positiveSign, flag);  // '+' outranks ' '
    } else {
      break;
    }
  }
  conversion.width = static_cast<std::size_t>(takeNumber());
  if (current() == '.') {
    ++at;
    conversion.precision = takeNumber();
  }
  while (current() == 'l' || current() == 'h') ++at;
  conversion.letter = current();
  if (conversion.letter == '\0') badFormat();
  rest.remove_prefix(at + 1);
  return conversion;
}

void appendField(std::string& text, const Conversion& conversion, char sign,
                 std::string_view body) {
  const std::size_t length = body.size() + (sign != 0 ? 1 : 0);
  const std::size_t padding = conversion.width > length ? conversion.width - length : 0;
  const bool padsBefore = padding != 0 && !conversion.leftAligned;
  if (padsBefore && !conversion.zeroPadded) text.append(padding, ' ');
  if (sign != 0) text += sign;
  if (padsBefore && conversion.zeroPadded) text.append(padding, '0');
  text += body;
  if (conversion.leftAligned) text.append(padding, ' ');
}

void appendDigits(std::string& text, const Conversion& conversion, char sign, char* first,
                  char* last) {
  if (conversion.letter != toLower(conversion.letter)) {
    std::transform(first, last, first, [](char c) { return toUpper(c); });
  }
  appendField(text, conversion, sign, {first, static_cast<std::size_t>(last - first)});
}

void appendInteger(std::string& text, const Conversion& conversion,
                   FormatArgument::Integer number) {
  const bool isSigned = conversion.letter == 'd' || conversion.letter == 'i';
  auto magnitude = static_cast<std::uint64_t>(number.value);
  char sign = isSigned ? conversion.positiveSign : '\0';
  if (number.value < 0 && isSigned) {
    magnitude = 0 - magnitude;
    sign = '-';
  } else if (number.value < 0) {
    magnitude &= (std::uint64_t{1} << number.bits) - 1;
  }
  if (conversion.precision >= 0) badFormat();

  std::array<char, 24> digits;
  char* last = toLower(conversion.letter) == 'x'
                   ? std::to_chars(digits.begin(), digits.end(), magnitude, 16).ptr
                   : std::to_chars(digits.begin(), digits.end(), magnitude).ptr;
  appendDigits(text, conversion, sign, digits.data(), last);
}

void appendReal(std::string& text, const Conversion& conversion, double number) {
  const char letter = toLower(conversion.letter);
  const auto style = letter == 'f'   ? std::chars_format::fixed
                     : letter == 'e' ? std::chars_format::scientific
                                     : std::chars_format::general;
  const int precision = conversion.precision < 0 ? 6 : conversion.precision;
  if (precision > maxPrecision) badFormat();

  DigitBuffer digits;
  char* last = std::to_chars(digits.begin(), digits.end(), std::abs(number), style, precision).ptr;
  if (last - digits.data() > 4 && last[-4] == 'e') {  // "e+05" becomes "e+005"
    last[0] = last[-1];
    last[-1] = last[-2];
    last[-2] = '0';
    ++last;
  }
  appendDigits(text, conversion, std::signbit(number) ? '-' : conversion.positiveSign,
               digits.data(), last);
}

void appendArgument(std::string& text, const Conversion& conversion,
                    const FormatArgument& argument) {
  switch (conversion.letter) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
      return appendInteger(text, conversion, valueOf<FormatArgument::Integer>(argument));
    case 'f':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
      return appendReal(text, conversion, valueOf<double>(argument));
    case 'c': {
      const auto character = static_cast<char>(valueOf<FormatArgument::Integer>(argument).value);
      return appendField(text, conversion, 0, {&character, 1});
    }
    case 's': {
      const auto limit = static_cast<std::size_t>(conversion.precision);  // -1 is no limit
      return appendField(text, conversion, 0, valueOf<std::string_view>(argument).substr(0, limit));
    }
    default:
      badFormat();
  }
}

}  // namespace

void appendFormatList(std::string& text, std::string_view pattern,
                      std::span<const FormatArgument> arguments) {
  std::size_t used = 0;
  while (!pattern.empty()) {
    const char c = pattern.front();
    pattern.remove_prefix(1);
    if (c != '%') {
      text += c;
      continue;
    }
    const Conversion conversion = takeConversion(pattern);
    if (conversion.letter == '%') {
      text += '%';
      continue;
    }
    if (used == arguments.size()) badFormat();
    appendArgument(text, conversion, arguments[used++]);
  }
  if (used != arguments.size()) badFormat();
}

}  // namespace dos

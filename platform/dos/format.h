// printf as the kit's files and messages know it: three exponent digits, the C locale, and no
// limit on the length. The argument's type decides how it is read, so "h" and "l" change nothing.
//
// Conversions: d i u x X c s f e E g G and %%, with the flags "-+ 0", a width and a precision.
// A negative number under u, x or X shows its two's complement in its own width, 32 bits at most.
// A format that does not fit its arguments throws std::logic_error.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace dos {

/// What stands between a '%' and the end of its conversion.
struct Conversion {
  bool leftAligned = false;
  bool zeroPadded = false;
  char positiveSign = 0;  ///< '+', ' ' or none.
  std::size_t width = 0;
  int precision = -1;  ///< -1 is the default.
  char letter = 0;
};

/// The most that writeReal writes when the width asks for no more.
inline constexpr std::size_t maxRealLength = 64;

/// Writes a number under an e, E, g or G conversion of a precision up to 40, as appendFormat
/// does, straight into `out`, which has room for maxRealLength bytes or the width if that is more.
/// Returns the end of what it wrote. For the long runs of numbers in model files.
char* writeReal(char* out, double number, const Conversion& conversion);

/// The most that writeDecimal writes.
inline constexpr std::size_t maxDecimalLength = 20;

/// 10^0 to 10^19, which a 64-bit magnitude spans.
inline constexpr std::array<std::uint64_t, 20> powersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

/// How many digits a magnitude has; 0 has one.
constexpr std::size_t decimalLength(std::uint64_t magnitude) {
  // 1233 / 4096 is log10(2), a little below; the table puts the guess right.
  const auto guess = static_cast<std::size_t>(std::bit_width(magnitude | 1) * 1233 >> 12);
  return guess + ((magnitude | 1) >= powersOfTen[guess] ? 1 : 0);
}

/// Writes a number as "%d" does, straight into `out`, and returns the end. A short number is
/// written a word at a time, so `out` has room for nine bytes even when the number needs fewer.
char* writeDecimal(char* out, std::int64_t number);

/// One argument of a format, with its type erased.
struct FormatArgument {
  struct Integer {
    std::int64_t value;
    unsigned bits;
  };

  // NOLINTBEGIN(google-explicit-constructor)
  template <std::integral T>
  FormatArgument(T number)
      : value(Integer{static_cast<std::int64_t>(number), std::min<unsigned>(sizeof(T) * 8, 32)}) {}
  FormatArgument(double number) : value(number) {}
  FormatArgument(std::string_view text) : value(text) {}
  FormatArgument(const std::string& text) : value(std::string_view(text)) {}
  FormatArgument(const char* text) : value(std::string_view(text)) {}
  // NOLINTEND(google-explicit-constructor)

  std::variant<Integer, double, std::string_view> value;
};

void appendFormatList(std::string& text, std::string_view pattern,
                      std::span<const FormatArgument> arguments);

template <typename... Args>
void appendFormat(std::string& text, std::string_view pattern, const Args&... args) {
  const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
  appendFormatList(text, pattern, arguments);
}

template <typename... Args>
std::string format(std::string_view pattern, const Args&... args) {
  std::string text;
  appendFormat(text, pattern, args...);
  return text;
}

}  // namespace dos

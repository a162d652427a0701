// Decimal reals of the plainest kinds, read straight from their text and worked out exactly where
// one rounding gives the value: the fast paths beneath the scanner, for readers of a fixed line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/dos/byte_words.h"
#include "platform/dos/text.h"

namespace dos {

/// A decimal real as an integer times a power of ten, and the length of its text.
struct Decimal {
  std::uint64_t digits = 0;
  int exponent = 0;
  std::size_t length = 0;
};

/// The digits of "%E" ("1.234567E+003": a digit, a point, six digits, and an exponent of a sign and
/// three digits), the form in which the kit writes reals, read with one load for the seven digits.
/// None for any other text.
[[gnu::always_inline]] inline std::optional<Decimal> readExponentForm(std::string_view text) {
  constexpr std::size_t length = 13;
  if (text.size() < length || (text.size() > length && isDigit(text[length]))) return std::nullopt;
  const std::uint64_t head = loadEight(text.data());            // "1.234567"
  const std::uint64_t tail = loadEight(text.data() + 5) >> 24;  // "E+003"
  const auto byteAt = [](std::uint64_t word, int place) {
    return static_cast<char>(word >> 8 * place);
  };
  const char sign = byteAt(tail, 1);
  if (byteAt(head, 1) != '.' || (byteAt(tail, 0) | 0x20) != 'e' || (sign != '+' && sign != '-')) {
    return std::nullopt;
  }
  // The leading digit takes the point's place, "01234567", and zeros lead the exponent's digits.
  const std::uint64_t digits = (head & ~std::uint64_t{0xFFFF}) | (head & 0xFF) << 8 | '0';
  const std::uint64_t powerDigits = (tail >> 16) << 40 | everyByte * '0' >> 24;
  if ((nonDigitBytes(digits) | nonDigitBytes(powerDigits)) != 0) return std::nullopt;

  const auto power = static_cast<int>(eightDigitValue(powerDigits - everyByte * '0'));
  constexpr int fractionDigits = 6;
  return Decimal{eightDigitValue(digits - everyByte * '0'),
                 (sign == '-' ? -power : power) - fractionDigits, length};
}

/// The most powers of ten that Real holds exactly: 10^k is 5^k times a power of two.
template <typename Real>
constexpr int exactPowersOfTen() {
  constexpr std::uint64_t mantissaLimit = std::uint64_t{1} << std::numeric_limits<Real>::digits;
  int count = 0;
  for (std::uint64_t power = 5; power <= mantissaLimit; power *= 5) ++count;
  return count;
}

/// 10^0 up to the last power of ten that Real holds exactly.
template <typename Real>
inline constexpr auto exactPowers = [] {
  std::array<Real, exactPowersOfTen<Real>() + 1> table{1};
  for (std::size_t k = 1; k < table.size(); ++k) table[k] = table[k - 1] * 10;
  return table;
}();

/// The decimal's value when one multiplication or division of two exact operands gives it: that
/// rounds once, correctly, as the general reader does. None otherwise.
template <typename Real>
[[gnu::always_inline]] inline std::optional<Real> exactValue(const Decimal& decimal) {
  constexpr std::uint64_t mantissaLimit = std::uint64_t{1} << std::numeric_limits<Real>::digits;
  constexpr int maxPower = exactPowersOfTen<Real>();
  if (decimal.digits > mantissaLimit || decimal.exponent < -maxPower ||
      decimal.exponent > maxPower) {
    return std::nullopt;
  }
  // Through a signed integer, which converts in one step.
  const auto digits = static_cast<Real>(static_cast<std::int64_t>(decimal.digits));
  const Real power = exactPowers<Real>[static_cast<std::size_t>(std::abs(decimal.exponent))];
  return decimal.exponent < 0 ? digits / power : digits * power;
}

}  // namespace dos

#include "platform/dos/format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/dos/decimal_text.h"
#include "platform/dos/line_writer.h"
#include "platform/dos/text.h"

namespace dos {
namespace {

constexpr int maxPrecision = 40;
constexpr std::size_t maxWholeDigits = 309;  // of a double
using DigitBuffer = std::array<char, maxWholeDigits + maxPrecision + 8>;

constexpr std::array<char, 200> digitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t k = 0; k < 100; ++k) {
    pairs[2 * k] = static_cast<char>('0' + k / 10);
    pairs[2 * k + 1] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}();

/// The eight decimal digits of a number below 10^8, each a byte from 0 to 9, the first in the
/// lowest byte. Every lane of the word is divided at once: four digits to a 32-bit lane, two to a
/// 16-bit lane, one to a byte. 10486 / 2^20 and 103 / 2^10 divide by 100 and by 10 exactly for the
/// lanes' values, below 10^4 and 10^2.
constexpr std::uint64_t eightDigits(std::uint32_t number) {
  const std::uint64_t fours = number / 10000 | std::uint64_t{number % 10000} << 32;
  const std::uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F0000007F;
  const std::uint64_t twos = hundreds | (fours - hundreds * 100) << 16;
  const std::uint64_t tens = (twos * 103 >> 10) & 0x000F000F000F000F;
  return tens | (twos - tens * 10) << 8;
}

constexpr std::uint64_t zeroDigits = 0x3030303030303030;  // '0' in every byte

/// Writes the word's bytes, the lowest first.
void storeEight(char* out, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(out, &word, sizeof word);
}

/// Writes `count` digits, two at a time from the last.
template <typename Digits>
char* writeCountedAs(char* out, Digits number, std::size_t count) {
  char* const end = out + count;
  for (; count >= 2; count -= 2, number /= 100) {
    std::memcpy(out + count - 2, &digitPairs[2 * (number % 100)], 2);
  }
  if (count == 1) *out = static_cast<char>('0' + number);
  return end;
}

char* writeCounted(char* out, std::uint64_t number, std::size_t count) {
  // 32 bits are quicker to divide.
  if (number >> 32 == 0) return writeCountedAs(out, static_cast<std::uint32_t>(number), count);
  return writeCountedAs(out, number, count);
}

/// Writes the number's digits, into room for eight bytes at least.
char* writeMagnitude(char* out, std::uint64_t number) {
  if (number < 100000000) {
    // All eight places at once, then the leading zeros dropped; 0 keeps one.
    const std::uint64_t digits = eightDigits(static_cast<std::uint32_t>(number));
    const int leading = digits == 0 ? 7 : std::countr_zero(digits) / 8;
    storeEight(out, (digits + zeroDigits) >> (8 * leading));
    return out + 8 - leading;
  }
  return writeCounted(out, number, decimalLength(number));
}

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

/// Writes the field: the sign and the body, padded to the width.
char* placeField(char* out, const Conversion& conversion, char sign, std::string_view body) {
  const std::size_t length = body.size() + (sign != 0 ? 1 : 0);
  const std::size_t padding = conversion.width > length ? conversion.width - length : 0;
  const bool zeros = conversion.zeroPadded && !conversion.leftAligned;
  if (!conversion.leftAligned && !zeros) out = std::fill_n(out, padding, ' ');
  if (sign != 0) *out++ = sign;
  if (zeros) out = std::fill_n(out, padding, '0');
  out = std::copy(body.begin(), body.end(), out);
  if (conversion.leftAligned) out = std::fill_n(out, padding, ' ');
  return out;
}

void appendField(std::string& text, const Conversion& conversion, char sign,
                 std::string_view body) {
  const std::size_t length = body.size() + (sign != 0 ? 1 : 0);
  const std::size_t start = text.size();
  text.resize(start + std::max(conversion.width, length));
  placeField(text.data() + start, conversion, sign, body);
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
                   : writeMagnitude(digits.data(), magnitude);
  appendDigits(text, conversion, sign, digits.data(), last);
}

/// A positive real as `count` significant digits, the first of which stands at 10^exponent.
struct RoundedDigits {
  std::uint64_t digits;
  int count;
  int exponent;
};

// NOLINTNEXTLINE(modernize-use-using): only a typedef takes __extension__
__extension__ typedef unsigned __int128 Wide;

constexpr int maxWidePower = 38;  // 10^38 is the largest power of ten below 2^128

constexpr std::array<Wide, maxWidePower + 1> widePowersOfTen = [] {
  std::array<Wide, maxWidePower + 1> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

/// The powers of ten that a double holds exactly.
constexpr const auto& doublePowersOfTen = exactPowers<double>;

/// A quotient worked out exactly: its whole part, and whether the C library rounds it up (to the
/// nearest, and a tie to even).
struct ExactQuotient {
  std::uint64_t whole;
  bool roundsUp;
};

/// The number mantissa x 2^binaryExponent / 10^power. None when the exact quotient does not fit.
std::optional<ExactQuotient> exactQuotient(std::uint64_t mantissa, int binaryExponent, int power) {
  const int shift = std::abs(binaryExponent);
  if (std::abs(power) > maxWidePower || shift >= 128) return std::nullopt;
  Wide numerator = mantissa;
  Wide quotient = 0;
  bool roundsUp = false;
  if (power > 0) {
    // Only values of more digits than asked for: a division.
    Wide denominator = widePowersOfTen[power];
    Wide& shifted = binaryExponent > 0 ? numerator : denominator;
    if (shift != 0 && (shifted >> (128 - shift)) != 0) return std::nullopt;
    shifted <<= shift;
    quotient = numerator / denominator;
    const Wide remainder = numerator - quotient * denominator;
    const Wide toNext = denominator - remainder;
    roundsUp = remainder > toNext || (remainder == toNext && (quotient & 1) != 0);
  } else {
    // A product and a shift. Up to 10^19 the product is of two 64-bit numbers, and fits.
    constexpr int narrowPowers = 19;
    if (-power <= narrowPowers) {
      numerator *= static_cast<std::uint64_t>(widePowersOfTen[-power]);
    } else if (__builtin_mul_overflow(numerator, widePowersOfTen[-power], &numerator)) {
      return std::nullopt;
    }
    if (binaryExponent >= 0) {
      if (shift != 0 && (numerator >> (128 - shift)) != 0) return std::nullopt;
      quotient = numerator << shift;  // an integer: nothing to round
    } else {
      quotient = numerator >> shift;
      const Wide remainder = numerator - (quotient << shift);
      const Wide half = Wide{1} << (shift - 1);
      roundsUp = remainder > half || (remainder == half && (quotient & 1) != 0);
    }
  }
  if (quotient >> 64 != 0) return std::nullopt;
  return ExactQuotient{static_cast<std::uint64_t>(quotient), roundsUp};
}

/// With more digits, a first guess one too low would give a quotient beyond 64 bits.
constexpr int maxDirectDigits = 17;

/// Below 10^15 a double still holds every half of a unit, and its step is well below a tenth.
constexpr int maxQuickDigits = 15;

/// The powers of ten that one correctly rounded operation scales by, and the doubles nearest to
/// the powers of ten around them, against which a value's exponent is told.
constexpr int maxScalePower = static_cast<int>(doublePowersOfTen.size()) - 1;
constexpr int maxGuessPower = maxScalePower + maxQuickDigits;
constexpr std::array<double, 2 * maxGuessPower + 1> nearPowersOfTen = [] {
  std::array<double, 2 * maxGuessPower + 1> powers{};
  for (int k = 0; k <= maxGuessPower; ++k) {
    double power = 1;
    for (int step = 0; step < k; ++step) power *= 10;  // exact up to 10^22, then near enough
    powers[maxGuessPower + k] = power;
    powers[maxGuessPower - k] = 1 / power;
  }
  return powers;
}();

/// About the exponent of a positive normal value: 10^exponent <= value < 10^(exponent + 1), but
/// for a value a step or two from a power of ten the result may be one off either way.
[[gnu::always_inline]] inline int guessExponent(double value) {
  // 78913 / 2^18 is log10(2) to six places, so this is the exponent or one below it.
  const int binaryExponent = static_cast<int>(std::bit_cast<std::uint64_t>(value) >> 52) - 1023;
  const int exponent = (binaryExponent * 78913) >> 18;  // NOLINT(hicpp-signed-bitwise): floor
  const int above = std::clamp(exponent + 1, -maxGuessPower, maxGuessPower);
  return exponent + (value >= nearPowersOfTen[maxGuessPower + above] ? 1 : 0);
}

/// The first `count` significant digits from one rounded product or quotient by a power of ten,
/// where that settles them. A correctly rounded operation keeps the order of exact results, so a
/// rounded result off the halves rounds as the exact one does; a result on a half could come from
/// either side of it, and the exact arithmetic has to decide. Below 10^15 the rounding moves a
/// result by less than a twentieth, so one that lands on 10^(count - 1) or 10^count from the
/// other side of it gives the digits of the next exponent, which rounding the exact result to
/// `count` digits gives too. For positive finite values.
[[gnu::always_inline]] inline std::optional<RoundedDigits> quickDigits(double value, int count) {
  if (count > maxQuickDigits) return std::nullopt;
  // Subnormal values come out far below the powers of ten at hand.
  int exponent = guessExponent(value);
  const double lowest = doublePowersOfTen[count - 1];
  for (int tries = 0; tries < 2; ++tries) {
    const int power = count - 1 - exponent;
    if (std::abs(power) > maxScalePower) return std::nullopt;
    const double scaled =
        power >= 0 ? value * doublePowersOfTen[power] : value / doublePowersOfTen[-power];
    if (scaled < lowest) {
      --exponent;
    } else if (scaled >= 10 * lowest) {
      ++exponent;
    } else {
      const auto whole = static_cast<std::int64_t>(scaled);  // signed: the quicker conversions
      const double fraction = scaled - static_cast<double>(whole);  // exact
      if (fraction == 0.5) return std::nullopt;
      const auto digits = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
      const std::uint64_t first = powersOfTen[count - 1];
      if (digits == 10 * first)
        return RoundedDigits{first, count, exponent + 1};  // 9.99... rounded up
      return RoundedDigits{digits, count, exponent};
    }
  }
  return std::nullopt;
}

/// The first `count` significant digits of a positive finite value, worked out exactly. None when
/// the value is so large or so small that the exact arithmetic does not fit in 128 bits. Kept out
/// of line, so that the quick way in front of it keeps its values in registers.
[[gnu::noinline, gnu::cold]] std::optional<RoundedDigits> significantDigits(double value,
                                                                            int count) {
  constexpr int fractionBits = 52;
  constexpr int exponentBias = 1023 + fractionBits;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biasedExponent = static_cast<int>(bits >> fractionBits);  // the sign is clear
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << fractionBits) - 1);
  if (biasedExponent != 0) mantissa |= std::uint64_t{1} << fractionBits;
  int binaryExponent = std::max(biasedExponent, 1) - exponentBias;
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  binaryExponent += zeros;

  // 78913 / 2^18 is log10(2) to six places: the exponent of the first digit, or one below it.
  const int highestBit = binaryExponent + static_cast<int>(std::bit_width(mantissa)) - 1;
  int exponent = (highestBit * 78913) >> 18;  // NOLINT(hicpp-signed-bitwise): a floor division
  // The exponent is the one at which the exact quotient's whole part has `count` digits; only
  // then are the digits rounded, and those that round up to 10^count move to the next exponent.
  const auto lowest = static_cast<std::uint64_t>(widePowersOfTen[count - 1]);
  for (;;) {
    const auto quotient = exactQuotient(mantissa, binaryExponent, exponent - count + 1);
    if (!quotient) return std::nullopt;
    if (quotient->whole < lowest) {
      --exponent;
    } else if (quotient->whole >= 10 * lowest) {
      ++exponent;
    } else {
      const std::uint64_t digits = quotient->whole + (quotient->roundsUp ? 1 : 0);
      if (digits == 10 * lowest) return RoundedDigits{lowest, count, exponent + 1};
      return RoundedDigits{digits, count, exponent};
    }
  }
}

/// The first `count` significant digits of a positive or zero finite value: the quick way where it
/// settles them, else worked out exactly. None where only the general routine will do.
[[gnu::always_inline]] inline std::optional<RoundedDigits> roundedDigits(double magnitude,
                                                                         int count) {
  std::optional<RoundedDigits> digits = RoundedDigits{0, count, 0};
  if (magnitude != 0) digits = quickDigits(magnitude, count);
  if (!digits) digits = significantDigits(magnitude, count);
  return digits;
}

/// Seven digits as "d.dddddd", written as one word.
char* writeSevenDigitsPointed(char* out, std::uint32_t digits) {
  const std::uint64_t eight = eightDigits(digits) + zeroDigits;  // "0ddddddd"
  storeEight(out, (eight & ~std::uint64_t{0xFFFF}) | (eight >> 8 & 0xFF) | '.' << 8);
  return out + sizeof eight;
}

/// Writes the number's digits, with a point after the first `whole` of them when more follow.
char* writeDigits(char* out, const RoundedDigits& number, int whole) {
  const auto count = static_cast<std::size_t>(number.count);
  if (number.count <= whole) return writeCounted(out, number.digits, count);
  // All the digits one place on, then the whole ones back one place, in front of the point.
  char* const end = writeCounted(out + 1, number.digits, count);
  std::memmove(out, out + 1, static_cast<std::size_t>(whole));
  out[whole] = '.';
  return end;
}

/// The decimal exponents of the first digit of a double, from its least subnormal value on, and
/// their texts: a sign and three digits.
constexpr int lowestExponent = -324;
constexpr int highestExponent = 308;
constexpr auto exponentTexts = [] {
  std::array<std::array<char, 4>, highestExponent - lowestExponent + 1> texts{};
  for (int exponent = lowestExponent; exponent <= highestExponent; ++exponent) {
    const int magnitude = exponent < 0 ? -exponent : exponent;
    texts[static_cast<std::size_t>(exponent - lowestExponent)] = {
        exponent < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 100),
        static_cast<char>('0' + magnitude / 10 % 10), static_cast<char>('0' + magnitude % 10)};
  }
  return texts;
}();

/// "e+xxx" or "E+xxx".
char* writeExponent(char* out, int exponent, char letter) {
  *out = letter;
  const auto& text = exponentTexts[static_cast<std::size_t>(exponent - lowestExponent)];
  std::memcpy(out + 1, text.data(), text.size());
  return out + 1 + text.size();
}

/// "d.ddde+xxx" or "d.dddE+xxx".
char* writeScientific(char* out, const RoundedDigits& number, char letter) {
  return writeExponent(writeDigits(out, number, 1), number.exponent, letter);
}

/// "ddd.ddd", "ddd00" or "0.000ddd".
char* writeFixed(char* out, const RoundedDigits& number) {
  const int whole = number.exponent + 1;
  if (whole <= 0) {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -whole, '0');
    return writeDigits(out, number, number.count);
  }
  out = writeDigits(out, number, whole);
  return std::fill_n(out, std::max(whole - number.count, 0), '0');
}

/// %e and %g in either case, worked out exactly; null where only the general routine will do.
char* writeDirectly(char* out, char letter, double magnitude, int precision) {
  const bool general = toLower(letter) == 'g';
  const char exponentLetter = letter == toLower(letter) ? 'e' : 'E';
  const int count = general ? std::max(precision, 1) : precision + 1;
  if (!std::isfinite(magnitude) || count > maxDirectDigits) return nullptr;
  std::optional<RoundedDigits> number = roundedDigits(magnitude, count);
  if (!number) return nullptr;
  if (!general) return writeScientific(out, *number, exponentLetter);

  const bool scientific = number->exponent < -4 || number->exponent >= count;
  for (; number->count > 1 && number->digits % 10 == 0; --number->count) number->digits /= 10;
  return scientific ? writeScientific(out, *number, exponentLetter) : writeFixed(out, *number);
}

char signOf(const Conversion& conversion, double number) {
  return std::signbit(number) ? '-' : conversion.positiveSign;
}

/// %e and %E of a finite number at the default precision, in a field too narrow to pad: the form
/// of the numbers in model files, with the digit count known here. Null for the other cases.
[[gnu::always_inline]] inline char* writeDefaultScientific(char* out, double number,
                                                           const Conversion& conversion) {
  constexpr int count = 7;
  constexpr std::size_t shortest = sizeof("d.ddddddE+ddd") - 1;
  if (conversion.precision >= 0 || conversion.width > shortest || !std::isfinite(number) ||
      toLower(conversion.letter) != 'e') {
    return nullptr;
  }
  const double magnitude = std::abs(number);
  const std::optional<RoundedDigits> decimal = roundedDigits(magnitude, count);
  if (!decimal) return nullptr;
  if (const char sign = signOf(conversion, number)) *out++ = sign;
  out = writeSevenDigitsPointed(out, static_cast<std::uint32_t>(decimal->digits));
  return writeExponent(out, decimal->exponent, conversion.letter);
}

/// The digits of a magnitude under a conversion of a real, without its sign or its padding.
char* writeRealDigits(char* out, char* end, const Conversion& conversion, double magnitude) {
  const char letter = toLower(conversion.letter);
  const int precision = conversion.precision < 0 ? 6 : conversion.precision;
  if (precision > maxPrecision) badFormat();
  if (letter != 'f') {
    if (char* last = writeDirectly(out, conversion.letter, magnitude, precision)) return last;
  }
  const auto style = letter == 'f'   ? std::chars_format::fixed
                     : letter == 'e' ? std::chars_format::scientific
                                     : std::chars_format::general;
  char* last = std::to_chars(out, end, magnitude, style, precision).ptr;
  if (last - out > 4 && last[-4] == 'e') {  // "e+05" becomes "e+005"
    last[0] = last[-1];
    last[-1] = last[-2];
    last[-2] = '0';
    ++last;
  }
  if (letter != conversion.letter) {
    std::transform(out, last, out, [](char c) { return toUpper(c); });
  }
  return last;
}

/// INF and NAN are padded with blanks, even under the flag '0'.
Conversion fieldOf(Conversion conversion, double number) {
  conversion.zeroPadded = conversion.zeroPadded && std::isfinite(number);
  return conversion;
}

void appendReal(std::string& text, const Conversion& conversion, double number) {
  if (toLower(conversion.letter) != 'f') {  // the forms whose length is bounded
    appendInPlace(text, std::max(maxRealLength, conversion.width),
                  [&](char* out) { return writeReal(out, number, conversion); });
    return;
  }
  DigitBuffer digits;
  const char* last =
      writeRealDigits(digits.data(), digits.data() + digits.size(), conversion, std::abs(number));
  appendField(text, fieldOf(conversion, number), signOf(conversion, number),
              {digits.data(), static_cast<std::size_t>(last - digits.data())});
}

/// writeReal for every conversion. Kept out of line, so that the usual form needs no registers
/// saved.
[[gnu::noinline]] char* writeAnyReal(char* out, double number, const Conversion& conversion) {
  if (toLower(conversion.letter) != 'e' && toLower(conversion.letter) != 'g') badFormat();
  const char sign = signOf(conversion, number);
  char* const body = out + (sign != 0 ? 1 : 0);
  char* const last = writeRealDigits(body, out + maxRealLength, conversion, std::abs(number));
  if (sign != 0) *out = sign;
  if (conversion.width <= static_cast<std::size_t>(last - out)) return last;
  std::array<char, maxRealLength> digits;
  const auto length = static_cast<std::size_t>(last - body);
  std::memcpy(digits.data(), body, length);
  return placeField(out, fieldOf(conversion, number), sign, {digits.data(), length});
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

char* writeDecimal(char* out, std::int64_t number) {
  if (number < 0) *out++ = '-';
  return writeMagnitude(out, number < 0 ? 0 - static_cast<std::uint64_t>(number)
                                        : static_cast<std::uint64_t>(number));
}

char* writeReal(char* out, double number, const Conversion& conversion) {
  if (char* last = writeDefaultScientific(out, number, conversion)) return last;
  return writeAnyReal(out, number, conversion);
}

void appendFormatList(std::string& text, std::string_view pattern,
                      std::span<const FormatArgument> arguments) {
  std::size_t used = 0;
  while (!pattern.empty()) {
    const std::size_t literal = std::min(pattern.find('%'), pattern.size());
    text.append(pattern.substr(0, literal));
    pattern.remove_prefix(literal);
    if (pattern.empty()) break;
    pattern.remove_prefix(1);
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

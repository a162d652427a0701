#include "platform/dos/scanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/dos/byte_words.h"
#include "platform/dos/decimal_text.h"
#include "platform/dos/text.h"

namespace dos {
namespace {

/// Takes a leading '+' or '-' off the text; true for '-'.
bool takeSign(std::string_view& text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

bool hasHexPrefix(std::string_view text) {
  if (text.size() < 3 || text[0] != '0' || toLower(text[1]) != 'x') return false;
  const char digit = toLower(text[2]);
  return isDigit(digit) || (digit >= 'a' && digit <= 'f');
}

/// The digit's value in any base up to 36; 36 for a character that is no digit.
constexpr int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  const char lower = toLower(c);
  return lower >= 'a' && lower <= 'z' ? lower - 'a' + 10 : 36;
}

/// For a number that no floating-point type holds: whether it is too large or too small.
bool isHuge(std::string_view number) {
  const std::size_t exponentAt = number.find_first_of("eE");
  const std::string_view digits = number.substr(0, exponentAt);
  const auto point = static_cast<std::int64_t>(std::min(digits.find('.'), digits.size()));
  const auto firstDigit = static_cast<std::int64_t>(digits.find_first_not_of("0."));
  const std::int64_t exponent =
      exponentAt == std::string_view::npos ? 0 : toLong(number.substr(exponentAt + 1));
  return point - firstDigit + exponent > 0;
}

/// What a run of as many digits as the index is worth in the digits before it.
constexpr std::array<std::uint64_t, 9> digitScales{1,      10,      100,      1000,     10000,
                                                   100000, 1000000, 10000000, 100000000};

/// Takes "digits[.digits][e[sign]digits]" off the text, a part of `line`, as from_chars does,
/// exponent and all. None for a text of another form, or with more digits than the integer holds:
/// the general reader takes those.
std::optional<Decimal> readDecimal(std::string_view text, std::string_view line) {
  constexpr std::size_t maxDigits = std::numeric_limits<std::uint64_t>::digits10;
  constexpr std::size_t maxExponentDigits = 4;
  Decimal decimal;
  std::size_t at = 0;
  // A run that has more digits than the integer holds wraps around, and is refused below.
  const auto takeDigits = [&] {
    const std::size_t start = at;
    for (DigitRun run{8, 0}; run.count == 8; at += run.count) {
      run = digitRun(loadWord(line, text.data() + at));
      decimal.digits = decimal.digits * digitScales[run.count] + run.value;
    }
    return at - start;
  };
  const std::size_t whole = takeDigits();
  std::size_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    fraction = takeDigits();
  }
  if (whole + fraction == 0 || whole + fraction > maxDigits) return std::nullopt;
  decimal.exponent = -static_cast<int>(fraction);
  decimal.length = at;

  if (at == text.size() || toLower(text[at]) != 'e') return decimal;
  std::size_t next = at + 1;
  const bool negative = next < text.size() && text[next] == '-';
  if (next < text.size() && (negative || text[next] == '+')) ++next;
  const std::size_t start = next;
  int exponent = 0;
  for (; next < text.size() && isDigit(text[next]); ++next) {
    if (next - start == maxExponentDigits) return std::nullopt;
    exponent = exponent * 10 + (text[next] - '0');
  }
  if (next == start) return decimal;  // "1e" is 1 followed by a letter
  decimal.exponent += negative ? -exponent : exponent;
  decimal.length = next;
  return decimal;
}

/// Takes "digits[.digits]" off the text when each run of digits is shorter than a word and no
/// exponent follows, as with most numbers in a drawing: each run is found and added with one load.
/// None for any other text, which readDecimal takes.
[[gnu::always_inline]] inline std::optional<Decimal> readShortDecimal(std::string_view text,
                                                                      std::string_view line) {
  constexpr std::size_t size = sizeof(std::uint64_t);
  const DigitRun whole = digitRun(loadWord(line, text.data()));
  if (whole.count == size) return std::nullopt;
  DigitRun fraction{0, 0};
  std::size_t end = whole.count;
  if (end < text.size() && text[end] == '.') {
    fraction = digitRun(loadWord(line, text.data() + end + 1));
    if (fraction.count == size) return std::nullopt;
    end += 1 + fraction.count;
  }
  if (whole.count + fraction.count == 0 || (end < text.size() && toLower(text[end]) == 'e')) {
    return std::nullopt;
  }
  return Decimal{whole.value * digitScales[fraction.count] + fraction.value,
                 -static_cast<int>(fraction.count), end};
}

}  // namespace

bool Scanner::literal(std::string_view text) {
  if (!rest_.starts_with(text)) return false;
  rest_.remove_prefix(text.size());
  return true;
}

/// The number goes straight into its target, clamped to the target's range: a wider one in between
/// would cost a trip through memory.
template <typename Integer>
bool Scanner::readIntegerInto(Integer& value, int base) {
  using Limits = std::numeric_limits<Integer>;
  const auto put = [&](std::int64_t number) {
    value = static_cast<Integer>(std::clamp<std::int64_t>(number, Limits::min(), Limits::max()));
  };
  skipSpace();
  std::string_view text = rest_;
  const bool negative = takeSign(text);
  if ((base == 0 || base == 16) && hasHexPrefix(text)) {
    text.remove_prefix(2);
    base = 16;
  } else if (base == 0) {
    base = text.starts_with('0') ? 8 : 10;
  }

  // The usual number has a few digits, which add up without any overflow. Decimal digits are found
  // and added eight at a time.
  const std::size_t safeDigits = base == 10 ? 8 : 12;
  std::size_t length = 0;
  std::uint64_t sum = 0;
  if (base == 10) {
    const DigitRun run = digitRun(loadWord(line_, text.data()));
    length = run.count;
    sum = run.value;
  } else {
    for (; length < std::min(text.size(), safeDigits); ++length) {
      const int digit = digitValue(text[length]);
      if (digit >= base) break;
      sum = sum * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
  }
  if (length == 0) return false;
  if (length < safeDigits) {
    const auto magnitude = static_cast<std::int64_t>(sum);
    put(negative ? -magnitude : magnitude);
    rest_ = text.substr(length);
    return true;
  }

  std::uint64_t magnitude = std::numeric_limits<std::uint64_t>::max();  // kept on overflow
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, magnitude, base);
  if (error == std::errc::invalid_argument) return false;

  constexpr std::uint64_t limit = std::numeric_limits<std::int64_t>::max();
  const auto clamped = static_cast<std::int64_t>(std::min(magnitude, limit));
  put(negative ? -clamped : clamped);
  rest_ = {end, static_cast<std::size_t>(last - end)};
  return true;
}

bool Scanner::readInteger(std::int64_t& value, int base) { return readIntegerInto(value, base); }

bool Scanner::readInteger(std::int32_t& value, int base) { return readIntegerInto(value, base); }

bool Scanner::readHexWord(std::int32_t& value) {
  std::int64_t wide = 0;
  if (!readInteger(wide, 16)) return false;
  using Limits = std::numeric_limits<std::int32_t>;
  constexpr std::int64_t wordValues = std::int64_t{1} << 32;
  if (wide > Limits::max() && wide < wordValues) wide -= wordValues;
  value = static_cast<std::int32_t>(std::clamp<std::int64_t>(wide, Limits::min(), Limits::max()));
  return true;
}

template <typename Real>
bool Scanner::readReal(Real& value) {
  skipSpace();
  std::string_view text = rest_;
  const bool negative = takeSign(text);
  if (text.empty() || text.front() == '-') return false;

  auto decimal = readExponentForm(text);
  if (!decimal) decimal = readShortDecimal(text, line_);
  if (!decimal) decimal = readDecimal(text, line_);
  if (decimal) {
    if (const auto exact = exactValue<Real>(*decimal)) {
      value = negative ? -*exact : *exact;
      rest_ = text.substr(decimal->length);
      return true;
    }
  }
  Real magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error == std::errc::invalid_argument) return false;

  const auto length = static_cast<std::size_t>(end - text.data());
  if (error == std::errc::result_out_of_range) {
    magnitude = isHuge(text.substr(0, length)) ? std::numeric_limits<Real>::infinity() : 0;
  }
  value = negative ? -magnitude : magnitude;
  rest_ = text.substr(length);
  return true;
}

bool Scanner::read(float& value) { return readReal(value); }

bool Scanner::read(double& value) { return readReal(value); }

bool Scanner::read(std::string_view& word) {
  skipSpace();
  if (rest_.empty()) return false;
  const auto length = std::find_if(rest_.begin(), rest_.end(), isSpace) - rest_.begin();
  word = rest_.substr(0, static_cast<std::size_t>(length));
  rest_.remove_prefix(word.size());
  return true;
}

bool Scanner::read(char& character) {
  skipSpace();
  if (rest_.empty()) return false;
  character = rest_.front();
  rest_.remove_prefix(1);
  return true;
}

std::int32_t toLong(std::string_view text, int base) {
  std::int32_t value = 0;
  Scanner(text).readInteger(value, base);
  return value;
}

double toDouble(std::string_view text) {
  double value = 0;
  Scanner(text).read(value);
  return value;
}

}  // namespace dos

#include "platform/dos/scanner.h"

#include <algorithm>
#include <charconv>
#include <limits>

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

}  // namespace

void Scanner::skipSpace() {
  while (!rest_.empty() && isSpace(rest_.front())) rest_.remove_prefix(1);
}

bool Scanner::literal(std::string_view text) {
  if (!rest_.starts_with(text)) return false;
  rest_.remove_prefix(text.size());
  return true;
}

bool Scanner::readInteger(std::int64_t& value, int base) {
  skipSpace();
  std::string_view text = rest_;
  const bool negative = takeSign(text);
  if (base == 10) {
    // The usual number has a few digits, which add up without any overflow.
    constexpr std::size_t safeDigits = 18;
    std::size_t length = 0;
    std::int64_t magnitude = 0;
    for (; length < std::min(text.size(), safeDigits) && isDigit(text[length]); ++length) {
      magnitude = magnitude * 10 + (text[length] - '0');
    }
    if (length == 0) return false;
    if (length < safeDigits) {
      value = negative ? -magnitude : magnitude;
      rest_ = text.substr(length);
      return true;
    }
  }
  if ((base == 0 || base == 16) && hasHexPrefix(text)) {
    text.remove_prefix(2);
    base = 16;
  } else if (base == 0) {
    base = text.starts_with('0') ? 8 : 10;
  }

  std::uint64_t magnitude = std::numeric_limits<std::uint64_t>::max();  // kept on overflow
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, magnitude, base);
  if (error == std::errc::invalid_argument) return false;

  constexpr std::uint64_t limit = std::numeric_limits<std::int64_t>::max();
  value = static_cast<std::int64_t>(std::min(magnitude, limit));
  if (negative) value = -value;
  rest_ = {end, static_cast<std::size_t>(last - end)};
  return true;
}

bool Scanner::readInteger(std::int32_t& value, int base) {
  using Limits = std::numeric_limits<std::int32_t>;
  std::int64_t wide = 0;
  if (!readInteger(wide, base)) return false;
  value = static_cast<std::int32_t>(std::clamp<std::int64_t>(wide, Limits::min(), Limits::max()));
  return true;
}

template <typename Real>
bool Scanner::readReal(Real& value) {
  skipSpace();
  std::string_view text = rest_;
  const bool negative = takeSign(text);
  if (text.empty() || text.front() == '-') return false;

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

/*
 * Turns numbers into text; a float is formatted in scientific form first, and its exponent picks
 * the final form.
 */
#include "mshconvw/number_text.h"

#include <cstdint>

#include "platform/dos/format.h"
#include "platform/dos/scanner.h"

namespace mshconvw {
namespace {

std::string withoutTrailingZeros(std::string number) {
  // Without a point the zeros count, so 100000 keeps them all and becomes "100000.".
  if (number.find('.') == std::string::npos) return number + '.';
  number.erase(number.find_last_not_of('0') + 1);
  return number;
}

}  // namespace

std::string int_text(int value) { return std::to_string(static_cast<std::int16_t>(value)); }

std::string float_text(float value, int digits) {
  const std::string scientific = dos::format(dos::format("%%.%de", digits - 1), value);
  const std::size_t exponentAt = scientific.find('e');
  // The exponent is taken after rounding: 999999.9 to 6 digits rounds up to 1.00000 with exponent
  // 6, and so stays scientific.
  const int exponent = dos::toLong(scientific.substr(exponentAt + 1));
  if (exponent >= -1 && exponent < digits) {
    return withoutTrailingZeros(dos::format(dos::format("%%.%df", digits - 1 - exponent), value));
  }
  return withoutTrailingZeros(scientific.substr(0, exponentAt)) + scientific.substr(exponentAt);
}

}  // namespace mshconvw

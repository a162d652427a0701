// Reads numbers and words off a line as sscanf does, one typed step at a time, in the C locale.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/text.h"

namespace dos {

/// A cursor over a text. Each read skips leading white space, takes the longest prefix that fits,
/// and tells whether there was one; a read that fails leaves its target alone.
///
///     Scanner(line).read(x, y, z)                        // "%f %f %f"
///     scanner.literal("PLY=") && scanner.read(name)      // "PLY=%s"
class Scanner {
 public:
  explicit Scanner(std::string_view text) : line_(text), rest_(text) {}

  /// "%d". A number beyond the target's range gives the nearest limit, so that a range check by
  /// the caller sees it. Targets are wide on purpose: narrow a value after checking it.
  bool read(std::int32_t& value) { return readUsualInteger(value) || readInteger(value, 10); }
  bool read(std::int64_t& value) { return readUsualInteger(value) || readInteger(value, 10); }
  /// "%f" and "%lf". A number too large for the target gives an infinity.
  bool read(float& value);
  bool read(double& value);
  /// "%s": a run of characters up to white space.
  bool read(std::string_view& word);
  /// " %c": the next character that is not white space.
  bool read(char& character);

  template <typename First, typename Second, typename... More>
  bool read(First& first, Second& second, More&... more) {
    return read(first) && read(second, more...);
  }

  /// As strtol: base 16 takes a leading "0x", and base 0 chooses 8, 10 or 16 by the prefix.
  bool readInteger(std::int64_t& value, int base);
  bool readInteger(std::int32_t& value, int base);

  /// "%x" into the 32 bits that "%x" writes: up to eight digits fill them, so that "fffffff8" reads
  /// back as -8. A number beyond 32 bits gives the nearest limit.
  bool readHexWord(std::int32_t& value);

  /// Takes `text` if it stands exactly at the cursor. No white space is skipped.
  bool literal(std::string_view text);

  void skipSpace() {
    std::size_t blanks = 0;
    while (blanks < rest_.size() && isSpace(rest_[blanks])) ++blanks;
    rest_.remove_prefix(blanks);
  }

  /// What has not been read yet.
  [[nodiscard]] std::string_view rest() const { return rest_; }

 private:
  /// The integer that model files are full of: a few digits, with no sign, read here inline. False
  /// for any other text, which the general reader takes.
  template <typename Integer>
  bool readUsualInteger(Integer& value) {
    constexpr std::size_t usualDigits = 9;  // which no target overflows
    skipSpace();
    Integer sum = 0;
    std::size_t length = 0;
    for (; length < rest_.size() && isDigit(rest_[length]); ++length) {
      if (length == usualDigits) return false;
      sum = static_cast<Integer>(sum * 10 + (rest_[length] - '0'));
    }
    if (length == 0) return false;
    value = sum;
    rest_.remove_prefix(length);
    return true;
  }
  template <typename Integer>
  bool readIntegerInto(Integer& value, int base);
  template <typename Real>
  bool readReal(Real& value);

  std::string_view line_;  // which the readers may look at beyond the cursor
  std::string_view rest_;
};

/// atol and strtol on a 32-bit long: the leading number, or 0 when there is none.
std::int32_t toLong(std::string_view text, int base = 10);

/// atof: the leading number, or 0 when there is none.
double toDouble(std::string_view text);

}  // namespace dos

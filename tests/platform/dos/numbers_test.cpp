/*
 * Compares the number formatting and scanning of `dos` with the C library, over hand-picked edge
 * cases and many random values from fixed seeds. The formatter writes exponents with at least
 * three digits, so libraryFormat first rewrites the output of snprintf into that form. The scanner
 * is held to the strtol and strtod families in three respects: whether there is a number, what its
 * value is and where it ends. The last tests cover identifiers, comment text and time stamps.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/dos/format.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"
#include "platform/dos/time_stamp.h"

namespace dos {
namespace {

/// What the C library prints, with the exponent widened to three digits, and the field still as
/// wide as `width` where padding allows.
std::string libraryFormat(const char* pattern, double value, std::size_t width = 0) {
  // The longest text asked for is "%f" of a value near 1.7e308: 309 digits, a point, six decimals
  // and perhaps a sign, 317 characters in all.
  std::array<char, 400> buffer{};
  std::snprintf(buffer.data(), buffer.size(), pattern, value);
  std::string text = buffer.data();
  const std::size_t exponent = text.find_first_of("eE");
  // Text without an exponent passes unchanged, which covers infinities and NaN too, and so does an
  // exponent that already has three digits, as in 1E+100.
  if (exponent == std::string::npos || exponent + 4 > text.size() ||
      (exponent + 4 < text.size() && isDigit(text[exponent + 4]))) {
    return text;
  }
  // This has to be asked before the insertion, which changes the length. Text longer than the
  // width had no padding to give back.
  const bool padded = text.size() == width;
  // The zero goes behind the sign of the exponent: 1.5E+07 becomes 1.5E+007.
  text.insert(exponent + 2, "0");
  const std::size_t signs = text.find_first_not_of("+- ");
  if (!padded) return text;
  // The added digit takes the place of one padding character: "  1.500000E+00" at width 14 becomes
  // " 1.500000E+000".
  if (text.front() == ' ') {
    text.erase(0, 1);
  } else if (text.back() == ' ') {
    // A zero counts as padding only if another digit follows it, so the 0 of 0.000000E+000 stays.
    text.pop_back();
  } else if (text[signs] == '0' && isDigit(text[signs + 1])) {
    text.erase(signs, 1);
  }
  return text;
}

TEST(Format, PrintsAndReadsRealsAsTheCLibraryDoes) {
  std::mt19937_64 random(1);
  std::vector<double> values{0.0,  -0.0, 0.5,  0.25,  999999.5, 9.9999995, 99999.95,
                             1e-5, 1e22, 1e23, 1e100, 5e-324,   1.7e308,   0.1};
  while (values.size() < 20000) {
    // A 32-bit integer scaled by a power of two from -60 to 29 gives values of everyday size,
    // while the raw 64-bit patterns below are spread over the whole range of exponents.
    const auto digits = static_cast<double>(static_cast<std::int32_t>(random()));
    values.push_back(std::ldexp(digits, static_cast<int>(random() % 90) - 60));
    const auto anywhere = std::bit_cast<double>(random());
    if (std::isfinite(anywhere)) values.push_back(anywhere);
  }
  for (const double value : values) {
    for (const char* pattern : {"%E", "% 10E", "%.0E", "%.16E", "%G", "%5G", "%.1G", "%.15G", "%f",
                                "%+9.1f", "%8.3f", "%.4f"}) {
      const std::string text = format(pattern, value);
      // No width is passed: "% 10E" and "%5G" ask for no more than their shortest exponent form
      // takes, so there is no padding to give back.
      ASSERT_EQ(text, libraryFormat(pattern, value));
      float single = 0;
      ASSERT_TRUE(Scanner(text).read(single));
      // A float is compared with strtof and not with a narrowed double, because rounding twice can
      // end on a neighbouring float.
      ASSERT_EQ(single, std::strtof(text.c_str(), nullptr)) << text;
      ASSERT_EQ(toDouble(text), std::strtod(text.c_str(), nullptr)) << text;
    }
  }
}

TEST(Format, RoundsTiesAndNearTiesOfTheDigitsAsTheCLibraryDoes) {
  std::mt19937_64 random(3);
  // "%E" shows seven digits, so 9999999.5 is a tie that goes to the even 1.000000E+007, while
  // 9999998.5 goes down to 9.999998E+006.
  std::vector<double> values{2.5, 3.5, 0.125, 9999999.5, 9999998.5, 1234567.5, 12345665, 12345675};
  for (int power = -40; power <= 40; ++power) {  // just under and over the powers of ten
    const double ten = std::pow(10.0, power);
    values.insert(values.end(), {std::nextafter(ten, 0.0), ten, std::nextafter(ten, INFINITY)});
    const auto single = static_cast<float>(ten);
    // The neighbours of the float lie much further from the power of ten than those of the double,
    // so they test another distance.
    values.insert(values.end(), {std::nextafter(single, 0.0F), std::nextafter(single, INFINITY)});
  }
  while (values.size() < 30000) {
    // Exact halves at the last digit shown, and the doubles next to them.
    const auto half = static_cast<double>(random() % 100000000) * 10 + 5;
    // The number before scaling is below 10^9, which a double holds exactly, and scaling by a
    // power of two loses nothing. The tie is therefore a true one, and its two neighbours must
    // round to different sides.
    const double tie = std::ldexp(half, static_cast<int>(random() % 40) - 8);
    values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, INFINITY)});
    // Floats of every exponent, subnormal ones too.
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x7fffffffU));
  }
  for (const double value : values) {
    for (const char* pattern :
         {"%E", "% 10E", "%.0E", "%.3e", "%.8E", "%.9E", "%.14E", "%.3G", "%G", "%.10G", "%.15G"}) {
      ASSERT_EQ(format(pattern, value), libraryFormat(pattern, value)) << pattern;
    }
  }
}

// Where the first digit's exponent is easiest to get wrong: the doubles nearest to the powers of
// ten, and those next to them, at every precision that a double's digits reach.
TEST(Format, WritesTheDigitsAroundEveryPowerOfTenAsTheCLibraryDoes) {
  std::vector<std::string> patterns;
  for (const char letter : {'e', 'E', 'g', 'G'}) {
    // 17 significant digits tell any two doubles apart; the higher precisions ask for the exact
    // digits beyond that.
    for (int precision = 0; precision <= 20; ++precision) {
      patterns.push_back("%." + std::to_string(precision) + letter);
    }
  }
  for (int power = -308; power <= 308; ++power) {
    // strtod gives the double nearest to the power of ten, which std::pow does not promise.
    const double ten = std::strtod(("1e" + std::to_string(power)).c_str(), nullptr);
    const double below = std::nextafter(ten, 0.0);
    const double above = std::nextafter(ten, INFINITY);
    // The double below 1e15 is 999999999999999.875: "%.0E" has to carry it up to 1E+015, but
    // "%.20E" must show 9.99999999999999875000E+014. The exponent therefore depends on the
    // rounding as well as on the value.
    for (const double value :
         {std::nextafter(below, 0.0), below, ten, above, std::nextafter(above, INFINITY)}) {
      for (const double number : {value, -value}) {
        for (const std::string& pattern : patterns) {
          ASSERT_EQ(format(pattern, number), libraryFormat(pattern.c_str(), number)) << pattern;
        }
      }
    }
  }
}

TEST(Format, WritesRealsStraightIntoABuffer) {
  // Each pattern stands beside the conversion it means, so writeReal can be called without
  // parsing. In "%-013E" both flags are set, and left alignment wins over the zeros, as in C.
  const std::pair<const char*, Conversion> cases[] = {
      {"%E", {.letter = 'E'}},
      {"% 10E", {.positiveSign = ' ', .width = 10, .letter = 'E'}},
      {"%+e", {.positiveSign = '+', .letter = 'e'}},
      {"%-013E", {.leftAligned = true, .zeroPadded = true, .width = 13, .letter = 'E'}},
      {"%14E", {.width = 14, .letter = 'E'}},
      {"%-12.3e", {.leftAligned = true, .width = 12, .precision = 3, .letter = 'e'}},
      {"%+030.10G",
       {.zeroPadded = true, .positiveSign = '+', .width = 30, .precision = 10, .letter = 'G'}},
      {"%.17g", {.precision = 17, .letter = 'g'}},
      {"%.40E", {.precision = 40, .letter = 'E'}},
  };
  std::mt19937_64 random(2);
  std::vector<double> values{0.0, -0.0, INFINITY, -INFINITY, NAN, 5e-324, 1.7976931348623157e308};
  while (values.size() < 10000) {
    values.push_back(std::bit_cast<double>(random()));
    const auto digits = static_cast<double>(static_cast<std::int32_t>(random()));
    values.push_back(std::ldexp(digits, static_cast<int>(random() % 90) - 60));  // as models hold
  }
  for (const double value : values) {
    for (const auto& [pattern, conversion] : cases) {
      std::array<char, maxRealLength> text;
      // writeReal returns the end of the text, which is what bounds the view below; the buffer is
      // not cleared beforehand.
      const char* end = writeReal(text.data(), value, conversion);
      // Some of these widths exceed the length of the number, so libraryFormat needs the width to
      // take one padding character back.
      ASSERT_EQ(std::string_view(text.data(), end), libraryFormat(pattern, value, conversion.width))
          << pattern;
    }
  }
  std::array<char, maxRealLength> text;
  // Fixed notation is refused with an exception rather than written in another form.
  EXPECT_THROW(writeReal(text.data(), 1, {.letter = 'f'}), std::logic_error);
}

TEST(Format, WritesDecimalsAsTheCLibraryDoes) {
  std::mt19937_64 random(5);
  // INT64_MIN is the hard one: its magnitude does not fit in a signed 64-bit integer, so it cannot
  // simply be negated.
  std::vector<std::int64_t> values{0, 9, 10, 99, 100, INT64_MAX, INT64_MIN, INT32_MIN};
  while (values.size() < 20000) {
    values.push_back(static_cast<std::int64_t>(random()) >> (random() % 64));  // all lengths
  }
  for (const std::int64_t value : values) {
    std::array<char, maxDecimalLength> text;
    std::array<char, 32> expected;
    std::snprintf(expected.data(), expected.size(), "%lld", static_cast<long long>(value));
    ASSERT_EQ(std::string_view(text.data(), writeDecimal(text.data(), value)), expected.data());
    // The cast keeps the low 32 bits, so INT32_MIN has to print as 2147483648.
    ASSERT_EQ(format("%u", static_cast<std::uint32_t>(value)),
              std::to_string(static_cast<std::uint32_t>(value)));
  }
}

TEST(Format, PadsIntegersAndTexts) {
  EXPECT_EQ(format("%3d|%-3d|%03d|%+d|%3u%%", 7, 7, -7, 7, 100U), "  7|7  |-07|+7|100%");
  // A long prints as 32 bits, whatever its size on the platform: -1L gives eight f and not
  // sixteen.
  EXPECT_EQ(format("%08lx %04X %lx", 0xBEEFU, 0xAB, -1L), "0000beef 00AB ffffffff");
  // Narrow integers keep their own width when shown as unsigned: the 16-bit -1 is 65535, not
  // 4294967295.
  EXPECT_EQ(format("%u %x", std::int16_t{-1}, std::int8_t{-2}), "65535 fe");
  EXPECT_EQ(format("%5s|%-5s|%.2s|%c", "ab", std::string("ab"), "abc", 'x'), "   ab|ab   |ab|x");
}

TEST(Format, RefusesArgumentsThatDoNotFit) {
  // Too few arguments, too many and one of the wrong type each throw.
  EXPECT_THROW(format("%d"), std::logic_error);
  EXPECT_THROW(format("%d", 1, 2), std::logic_error);
  EXPECT_THROW(format("%s", 1), std::logic_error);
}

TEST(Scanner, ReadsIntegersAsStrtolDoes) {
  // With base 0 the prefix decides: 0x1340 and octal 011500 are both 4928. 4294967297 is 2^32 + 1
  // and must stop at INT32_MAX instead of wrapping to 1, and a sign without a digit right after it
  // gives 0.
  const struct {
    const char* text;
    int base;
    std::int32_t value;
  } cases[] = {
      {" \t+12x", 10, 12},
      {"-0x1F", 16, -31},
      {"0x", 16, 0},
      {"0x1340", 0, 4928},
      {"011500", 0, 4928},
      {"- 1", 10, 0},
      {"--1", 10, 0},
      {"4294967297", 10, INT32_MAX},
      {"-99999999999999999999999", 10, INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(toLong(c.text, c.base), c.value) << c.text;
}

TEST(Scanner, ReadsAHexWordBackAsItWasWritten) {
  // A word of up to 32 bits is taken as a bit pattern, so fffffff8 is -8. 100000000 needs 33 bits
  // and is clamped, while leading zeros do not count towards the size.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"fffffff8", -8},         {"0x80000000", INT32_MIN}, {"7fffffff", INT32_MAX},   {"-8", -8},
      {"100000000", INT32_MAX}, {"-100000000", INT32_MIN}, {"000000000ffffffff", -1},
  };
  for (const auto& [text, value] : cases) {
    std::int32_t read = 0;
    EXPECT_TRUE(Scanner(text).readHexWord(read));
    EXPECT_EQ(read, value) << text;
  }
}

TEST(Scanner, ReadsOddRealsAsStrtodDoes) {
  // An exponent without digits is left unread, so "1e" is 1. "0.001e400" is still too large after
  // its small mantissa is applied, and "+-1" and "e5" hold no number at all.
  for (const char* text :
       {"+.5", "5.", "1e", "1e+", "-1e999", "1e-999", "0.001e400", "+-1", "e5"}) {
    EXPECT_EQ(toDouble(text), std::strtod(text, nullptr)) << text;
  }
}

TEST(Scanner, ReadsRandomTextsAsStrtolAndStrtodDo) {
  std::mt19937_64 random(2);
  const std::string_view pieces[] = {
      "0",  "7",   "12",  "99999", "123456789012345678", "9", "-", "+", ".", "e", "E+", "x", " ",
      "\t", "inf", "nan", "0x1f"};
  for (int round = 0; round < 100000; ++round) {
    std::string text;
    // Up to five pieces are joined; with none the text is empty, which must read as no number.
    for (std::uint64_t k = random() % 6; k-- > 0;) text += pieces[random() % std::size(pieces)];
    char* end = nullptr;
    const long long integer = std::strtoll(text.c_str(), &end, 10);
    Scanner integers(text);
    std::int64_t wide = -1;
    ASSERT_EQ(integers.read(wide), end != text.c_str()) << text;
    if (end != text.c_str()) {
      // Below the range read stops at -INT64_MAX, one above the INT64_MIN that strtoll returns, so
      // the expected value is raised to match.
      ASSERT_EQ(wide, std::max<long long>(integer, -INT64_MAX)) << text;
      ASSERT_EQ(integers.rest(), end) << text;
    }
    // Without a number both sides give 0, so this needs no condition.
    ASSERT_EQ(toLong(text), std::clamp<long long>(integer, INT32_MIN, INT32_MAX)) << text;

    if (text.find('x') != std::string::npos) continue;  // hexadecimal reals are the C library's
    const double real = std::strtod(text.c_str(), &end);
    Scanner reals(text);
    double value = -1;
    ASSERT_EQ(reals.read(value), end != text.c_str()) << text;
    // A NaN is unequal even to itself, so for one of those just the fact that a number was found
    // is checked.
    if (end != text.c_str() && !std::isnan(real)) {
      ASSERT_EQ(value, real) << text;
      ASSERT_EQ(reals.rest(), end) << text;
    }
  }
}

TEST(Scanner, ReadsDigitRunsAndTheKitsOwnFormAsTheCLibraryDoes) {
  // Runs of digits around the length of a word, the "%E" form that the kit writes and near misses
  // of it, and the bytes just outside the digits, at the end of a line and inside one.
  std::mt19937_64 random(3);
  // "/" and ":" are the characters on either side of the digits in ASCII, and \xBA is ":" with its
  // top bit set. A test of several bytes at once could mistake them for digits.
  const std::string_view pieces[] = {"1.234567E+003",
                                     "-9.999999e-010",
                                     "1.000000E-011",
                                     "-",
                                     "+",
                                     ".",
                                     "e",
                                     "E-",
                                     "E+0",
                                     " ",
                                     "/",
                                     ":",
                                     "\xBA",
                                     "\xFF"};
  for (int round = 0; round < 200000; ++round) {
    // Every other line starts with four more bytes, so the number begins inside the line and not
    // at its start.
    std::string line = round % 2 == 0 ? "" : "TAG ";
    const std::size_t head = line.size();
    for (std::uint64_t k = random() % 5; k-- > 0;) {
      if (random() % 2 == 0) {
        line += pieces[random() % std::size(pieces)];
        continue;
      }
      // Up to 21 digits in a run go beyond the 19 that an int64 can hold.
      for (std::uint64_t digits = random() % 22; digits-- > 0;) line += "0123456789"[random() % 10];
    }
    const char* text = line.c_str() + head;
    // A reader agrees with the C library's on whether there is a number, which, and where it ends.
    const auto agrees = [&](auto expected, const char* libraryEnd) {
      Scanner scanner(line);
      scanner.literal(line.substr(0, head));
      // The type of the expected value selects which read is tested: double, float or
      // std::int64_t.
      decltype(expected) value = -1;
      ASSERT_EQ(scanner.read(value), libraryEnd != text) << line;
      if (libraryEnd == text) return;
      ASSERT_EQ(value, expected) << line;
      // 0.0 and -0.0 compare equal, so the sign has to be compared on its own.
      ASSERT_EQ(std::signbit(value), std::signbit(expected)) << line;
      ASSERT_EQ(scanner.rest(), libraryEnd) << line;
    };
    char* end = nullptr;
    const double real = std::strtod(text, &end);
    agrees(real, end);
    const float single = std::strtof(text, &end);
    agrees(single, end);
    const long long integer = std::strtoll(text, &end, 10);
    agrees(std::int64_t{std::max<long long>(integer, -INT64_MAX)}, end);
    // A failed ASSERT inside the lambda returns from the lambda alone, so the loop has to stop
    // itself.
    if (HasFatalFailure()) return;
  }
}

TEST(Scanner, ReadsALineStepByStepAndStopsAtAMismatch) {
  Scanner scanner("TEX[3]=wall.pxm  G 1.5x");
  std::int32_t number = 0;
  std::string_view name;
  char letter = 0;
  double real = 0;
  ASSERT_TRUE(scanner.literal("TEX[") && scanner.read(number) && scanner.literal("]="));
  // The last field meets an x and fails the whole call, but the three fields before it are already
  // stored, and number keeps the 3 read earlier.
  EXPECT_FALSE(scanner.read(name, letter, real, number));
  EXPECT_EQ(std::tuple(number, name, letter, real), std::tuple(3, "wall.pxm", 'G', 1.5));
  EXPECT_EQ(scanner.rest(), "x");
}

TEST(Text, MakesNamesAndCommentsThatCompile) {
  EXPECT_EQ(cIdentifier("3d car-v1.2"), "_3d_car_v1_2");
  EXPECT_EQ(cCommentText("a*/b/*c/*/d"), "a* /b/ *c/ * /d");
}

TEST(TimeStamp, ShowsLocalTimeWithATwoDigitYear) {
  ::setenv("TZ", "JST-9", 1);
  // In the POSIX form JST-9 means nine hours ahead of UTC, so midnight UTC is shown as 09:00.
  EXPECT_EQ(timeStamp(1767225600), "09:00 01/01/26");
}

}  // namespace
}  // namespace dos

// Searches and sums that take eight bytes of a text at once, as one word, the first byte in the
// lowest place.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dos {

inline constexpr std::uint64_t everyByte = 0x0101010101010101;
inline constexpr std::uint64_t highBits = everyByte * 0x80;

/// The high bit of each byte of `word` that is `c`, and no other bit.
constexpr std::uint64_t bytesEqual(std::uint64_t word, char c) {
  constexpr std::uint64_t low7 = everyByte * 0x7F;
  const std::uint64_t zeroWhereEqual = word ^ (everyByte * static_cast<unsigned char>(c));
  // A byte's high bit stays clear of the sum only if the byte is zero; no sum carries beyond it.
  return ~(((zeroWhereEqual & low7) + low7) | zeroWhereEqual | low7);
}

/// As many bytes as the word holds, the first in the lowest byte.
template <typename Word>
inline std::uint64_t loadLittle(const char* at) {
  Word word = 0;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    if constexpr (sizeof word == 8) word = __builtin_bswap64(word);
    if constexpr (sizeof word == 4) word = __builtin_bswap32(word);
    if constexpr (sizeof word == 2) word = __builtin_bswap16(word);
  }
  return word;
}

inline std::uint64_t loadEight(const char* at) { return loadLittle<std::uint64_t>(at); }

/// The bytes from `at` to `end`, fewer than eight, as one word with zeros above them. Two loads of
/// the widest size that fits overlap in the middle, where their bytes are the same.
inline std::uint64_t loadShort(const char* at, const char* end) {
  const auto left = static_cast<unsigned>(end - at);
  if (left >= sizeof(std::uint32_t)) {
    return loadLittle<std::uint32_t>(at) | loadLittle<std::uint32_t>(end - 4) << 8 * (left - 4);
  }
  if (left >= sizeof(std::uint16_t)) {
    return loadLittle<std::uint16_t>(at) | loadLittle<std::uint16_t>(end - 2) << 8 * (left - 2);
  }
  return left == 0 ? 0 : static_cast<unsigned char>(*at);
}

/// The eight bytes of the line from `at` on as one word, with zeros past the line's end. It reads
/// only inside the line.
inline std::uint64_t loadWord(std::string_view line, const char* at) {
  constexpr std::size_t size = sizeof(std::uint64_t);
  const char* end = line.data() + line.size();
  const auto left = static_cast<std::size_t>(end - at);
  if (left >= size) return loadEight(at);
  if (line.size() >= size && left > 0) return loadEight(end - size) >> 8 * (size - left);
  return loadShort(at, end);
}

/// The high bit of each byte of the word that is no digit. Only the lowest one tells: a borrow or a
/// carry from it may reach the bytes above.
constexpr std::uint64_t nonDigitBytes(std::uint64_t word) {
  return ((word - everyByte * '0') | (word + everyByte * (0x80 - '9' - 1))) & highBits;
}

/// The value of eight digit bytes (0 to 9), the first in the lowest byte: pairs, fours, then all.
constexpr std::uint64_t eightDigitValue(std::uint64_t digits) {
  constexpr std::uint64_t lowOfFour = 0x000000FF000000FF;
  const std::uint64_t pairs = digits * 10 + (digits >> 8);
  return ((pairs & lowOfFour) * (100 + (1000000ULL << 32)) +
          ((pairs >> 16) & lowOfFour) * (1 + (10000ULL << 32))) >>
         32;
}

/// The decimal digits at the head of a word, up to eight, found and added up without a branch.
struct DigitRun {
  std::size_t count;
  std::uint64_t value;
};

constexpr DigitRun digitRun(std::uint64_t word) {
  const auto count = static_cast<std::size_t>(std::countr_zero(nonDigitBytes(word))) / 8;
  if (count == 0) return {0, 0};
  // Only the run's bytes stay, moved to the top, so that zeros lead.
  const std::uint64_t digits = (word - everyByte * '0') << (64 - 8 * count);
  return {count, eightDigitValue(digits)};
}

}  // namespace dos

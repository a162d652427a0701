// Searches that take eight bytes of a text at once, as one word.
#pragma once

#include <cstdint>

namespace dos {

/// The high bit of each byte of `word` that is `c`, and no other bit.
constexpr std::uint64_t bytesEqual(std::uint64_t word, char c) {
  constexpr std::uint64_t everyByte = 0x0101010101010101;
  constexpr std::uint64_t low7 = everyByte * 0x7F;
  const std::uint64_t zeroWhereEqual = word ^ (everyByte * static_cast<unsigned char>(c));
  // A byte's high bit stays clear of the sum only if the byte is zero; no sum carries beyond it.
  return ~(((zeroWhereEqual & low7) + low7) | zeroWhereEqual | low7);
}

}  // namespace dos

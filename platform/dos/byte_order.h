// Little- and big-endian numbers in byte buffers. Every binary record of the kit is read and
// written through these, never by casting a struct.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace dos {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using ByteSpan = std::span<std::uint8_t>;

// The view does not own the bytes, so the text must outlive it.
inline ByteView asBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The loads and stores expect the caller to have checked that the field lies inside the buffer.

constexpr std::uint16_t loadLe16(ByteView bytes, std::size_t at = 0) {
  // The first byte is the low one: 34 12 gives 0x1234.
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

constexpr std::uint16_t loadBe16(ByteView bytes, std::size_t at = 0) {
  // The first byte is the high one: 12 34 gives 0x1234.
  return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

constexpr std::uint32_t loadLe32(ByteView bytes, std::size_t at = 0) {
  // The upper half is widened before the shift. Left as 16 bits it would become a signed int,
  // which 0x8000 shifted by 16 overflows.
  return loadLe16(bytes, at) | std::uint32_t{loadLe16(bytes, at + 2)} << 16;
}

constexpr std::uint32_t loadBe32(ByteView bytes, std::size_t at = 0) {
  return std::uint32_t{loadBe16(bytes, at)} << 16 | loadBe16(bytes, at + 2);
}

// Writes over two bytes that must exist already; the append functions are the ones that grow a
// buffer.
constexpr void storeLe16(ByteSpan bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

constexpr void storeBe16(ByteSpan bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<std::uint8_t>(value);
}

constexpr void storeLe32(ByteSpan bytes, std::size_t at, std::uint32_t value) {
  // The low half goes first, so 0x12345678 is stored as 78 56 34 12.
  storeLe16(bytes, at, static_cast<std::uint16_t>(value));
  storeLe16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

constexpr void storeBe32(ByteSpan bytes, std::size_t at, std::uint32_t value) {
  // The high half goes first, so 0x12345678 is stored as 12 34 56 78.
  storeBe16(bytes, at, static_cast<std::uint16_t>(value >> 16));
  storeBe16(bytes, at + 2, static_cast<std::uint16_t>(value));
}

// Growing may move the buffer, which ends the validity of views taken of it before. The same holds
// for the other appends.
inline void appendLe16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void appendBe16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes.push_back(static_cast<std::uint8_t>(value));
}

inline void appendLe32(Bytes& bytes, std::uint32_t value) {
  appendLe16(bytes, static_cast<std::uint16_t>(value));
  appendLe16(bytes, static_cast<std::uint16_t>(value >> 16));
}

inline void appendBe32(Bytes& bytes, std::uint32_t value) {
  appendBe16(bytes, static_cast<std::uint16_t>(value >> 16));
  appendBe16(bytes, static_cast<std::uint16_t>(value));
}

inline void append(Bytes& bytes, ByteView more) {
  // The added bytes must not be a view of the same buffer, since insert does not allow a range
  // from the vector itself.
  bytes.insert(bytes.end(), more.begin(), more.end());
}

}  // namespace dos

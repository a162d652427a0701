// The layout of a TNB sound bank. Records are kept as the bytes that the file holds, and reached
// through named fields, which are also the keys of a definition file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/dos/byte_order.h"

namespace sound::tnb {

inline constexpr std::uint32_t version = 0x20;
inline constexpr std::size_t programCount = 128;
inline constexpr std::size_t tonesPerProgram = 16;
inline constexpr std::size_t maxWaveforms = 255;
/// The size table counts in units of this many bytes.
inline constexpr std::uint32_t sizeUnit = 8;

using TnbHdr = std::array<std::uint8_t, 32>;
using ProgAtr = std::array<std::uint8_t, 16>;
using SwvAtr = std::array<std::uint8_t, 32>;
using ToneBlock = std::array<SwvAtr, tonesPerProgram>;
/// Entry 0 is unused: waveforms count from 1.
using SizeTable = std::array<std::uint8_t, 2 * (maxWaveforms + 1)>;

/// An unsigned little-endian number in a record.
struct Field {
  std::string_view key;
  std::size_t offset;
  std::size_t size;
  bool counts = false;  ///< A count or an index, which must not be cut to fit.

  [[nodiscard]] std::uint32_t get(dos::ByteView record) const;
  /// Stores the low bytes of `value`.
  void set(dos::ByteSpan record, std::uint32_t value) const;
};

namespace header {
inline constexpr Field form{"form", 0, 4}, ver{"ver", 4, 4}, id{"id", 8, 4}, fsize{"fsize", 12, 4},
    ps{"ps", 18, 2}, ts{"ts", 20, 2, true}, ws{"ws", 22, 2}, mvol{"mvol", 24, 1}, pan{"pan", 25, 1},
    attr1{"attr1", 26, 1}, attr2{"attr2", 27, 1};
}  // namespace header

namespace program {
inline constexpr Field tones{"tones", 0, 1, true}, mvol{"mvol", 1, 1}, prior{"prior", 2, 1},
    mode{"mode", 3, 1}, mpan{"mpan", 4, 1}, attr{"attr", 6, 2};
}  // namespace program

namespace tone {
inline constexpr Field prior{"prior", 0, 1}, mode{"mode", 1, 1}, vol{"vol", 2, 1}, pan{"pan", 3, 1},
    center{"center", 4, 1}, shift{"shift", 5, 1}, min{"min", 6, 1}, max{"max", 7, 1},
    vibW{"vibW", 8, 1}, vibT{"vibT", 9, 1}, porW{"porW", 10, 1}, porT{"porT", 11, 1},
    pbmin{"pbmin", 12, 1}, pbmax{"pbmax", 13, 1}, adsr1{"adsr1", 16, 2}, adsr2{"adsr2", 18, 2},
    prog{"prog", 20, 2, true}, swv{"swv", 22, 2, true};
}  // namespace tone

constexpr Field sizeEntry(std::size_t waveform) { return {"wsize", 2 * waveform, 2}; }

/// The bytes before the first waveform, in a bank with tone records for so many programs.
constexpr std::size_t headerPartSize(std::size_t usedPrograms) {
  return sizeof(TnbHdr) + programCount * sizeof(ProgAtr) + usedPrograms * sizeof(ToneBlock) +
         sizeof(SizeTable);
}

/// The header's number of waveforms. Fails when that is more than the size table holds.
std::size_t waveformCount(dos::ByteView bankHeader, std::string_view bankName);

}  // namespace sound::tnb

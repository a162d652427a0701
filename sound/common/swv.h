// The layout of an SWV waveform file: a big-endian header, then blocks of 28 four-bit samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sound::swv {

inline constexpr std::string_view magic = "SWVp";
inline constexpr std::uint32_t version = 0x20;
inline constexpr std::size_t headerSize = 48;
inline constexpr std::size_t nameSize = 16;
inline constexpr std::size_t blockSize = 16;
inline constexpr std::size_t blockSamples = 28;

// The flags in a block's second byte.
inline constexpr std::uint8_t endFlag = 1;
inline constexpr std::uint8_t loopingFlag = 2;
inline constexpr std::uint8_t loopStartFlag = 4;

}  // namespace sound::swv

// Where a file keeps its mono 16-bit samples, and how they are to be played.
#pragma once

#include <cstdint>
#include <optional>

namespace sound::swvenc {

inline constexpr std::size_t sampleSize = 2;
inline constexpr int sampleBits = 16;

/// Positions in samples.
struct Loop {
  std::uint64_t start;
  std::uint64_t end;
};

struct Source {
  std::uint64_t offset = 0;  ///< Of the first sample in the file.
  std::uint64_t size = 0;    ///< The bytes from there on that belong to the sound.
  std::uint64_t sampleCount = 0;
  std::uint32_t rate = 0;
  bool bigEndian = false;
  std::optional<Loop> loop;
};

}  // namespace sound::swvenc

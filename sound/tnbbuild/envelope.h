// A tone's volume envelope, and the two words that a tone record folds it into.
#pragma once

#include <cstdint>

namespace sound::tnbbuild {

struct Envelope {
  int ar = 0;  ///< Attack rate, 0..127.
  int dr = 0;  ///< Decay rate, 0..15.
  int sr = 0;  ///< Sustain rate, 0..127.
  int rr = 0;  ///< Release rate, 0..31.
  int sl = 0;  ///< Sustain level, 0..15.
};

struct EnvelopeWords {
  std::uint16_t adsr1;
  std::uint16_t adsr2;
};

constexpr EnvelopeWords FoldEnvelope(const Envelope& e) {
  return {static_cast<std::uint16_t>(((255 - e.ar) | 0x80) << 8 | (15 - e.dr) << 4 | e.sl),
          static_cast<std::uint16_t>((127 - e.sr) << 6 | (31 - e.rr) | 0xC020)};
}

constexpr Envelope unfoldEnvelope(EnvelopeWords words) {
  return {.ar = 127 - (words.adsr1 >> 8 & 127),
          .dr = 15 - (words.adsr1 >> 4 & 15),
          .sr = 127 - (words.adsr2 >> 6 & 127),
          .rr = 31 - (words.adsr2 & 31),
          .sl = words.adsr1 & 15};
}

}  // namespace sound::tnbbuild

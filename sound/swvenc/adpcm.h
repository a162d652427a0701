// The ADPCM encoder: 28 samples at a time become a predictor, a shift and 28 four-bit values.
#pragma once

#include <array>
#include <cstdint>

#include "sound/common/swv.h"

namespace sound::swvenc {

using Samples = std::array<std::int16_t, swv::blockSamples>;

struct EncodedBlock {
  int predictor;                                      ///< 0..4
  int shift;                                          ///< 0..12
  std::array<std::int8_t, swv::blockSamples> values;  ///< -8..7
};

/// What carries over from block to block. Each sound starts with a fresh one.
struct EncoderState {
  std::int16_t s1 = 0;  ///< The last clamped sample,
  std::int16_t s2 = 0;  ///< and the one before it.
  double e1 = 0;        ///< The last quantisation error,
  double e2 = 0;        ///< and the one before it.
};

EncodedBlock EncodeBlock(const Samples& samples, EncoderState& state);

}  // namespace sound::swvenc

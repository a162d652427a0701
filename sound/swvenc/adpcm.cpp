#include "sound/swvenc/adpcm.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace sound::swvenc {
namespace {

/// Every coefficient is a whole number of 64ths, so the search is exact in integers, which the
/// compiler can work on several at a time.
constexpr int unit = 64;

struct Coefs {
  std::int16_t c0;
  std::int16_t c1;
};
constexpr std::array<Coefs, 5> PredictorCoefs{
    {{0, 0}, {-60, 0}, {-115, 52}, {-98, 55}, {-122, 60}}};

constexpr std::int16_t lowestSample = -30720;
constexpr std::int16_t highestSample = 30719;
/// A block no louder than this fits four bits without prediction.
constexpr int quietPeak = 7;
constexpr int maxShift = 12;

/// A block's clamped samples behind the last two of the block before.
using Window = std::array<std::int16_t, 2 + swv::blockSamples>;

/// In 64ths.
int residual(const Window& window, std::size_t n, Coefs coefs) {
  return unit * window[n + 2] + coefs.c0 * window[n + 1] + coefs.c1 * window[n];
}

int peakResidual(const Window& window, Coefs coefs) {
  int peak = 0;
  for (std::size_t n = 0; n < swv::blockSamples; ++n) {
    peak = std::max(peak, std::abs(residual(window, n, coefs)));
  }
  return peak;
}

/// The largest shift that leaves the peak an eighth of headroom.
int shiftFor(int peak) {
  int shift = 0;
  for (int limit = 0x4000; shift < maxShift && peak + limit / 8 < limit; limit /= 2) ++shift;
  return shift;
}

/// Chooses the first predictor with the lowest peak, and the shift to go with it.
void FindPredictor(const Window& window, EncodedBlock& block) {
  int best = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < PredictorCoefs.size(); ++i) {
    const int peak = peakResidual(window, PredictorCoefs[i]);
    if (peak < best) {
      best = peak;
      block.predictor = static_cast<int>(i);
    }
    if (i == 0 && peak <= quietPeak * unit) break;
  }
  block.shift = shiftFor(best / unit);
}

/// Rounds the residuals to four bits, and feeds each error back through the predictor, so that the
/// decoder's errors do not pile up.
void QuantizeBlock(const Window& window, EncoderState& state, EncodedBlock& block) {
  constexpr int step = 1 << maxShift;
  constexpr int lowest = std::numeric_limits<std::int16_t>::min();
  constexpr int highest = std::numeric_limits<std::int16_t>::max();

  const Coefs coefs = PredictorCoefs[block.predictor];
  const double c0 = coefs.c0 / double{unit};
  const double c1 = coefs.c1 / double{unit};
  const int shift = block.shift;
  // Each sample waits for the error of the one before, so that chain sets the encoder's speed.
  // Scaling by a power of two is exact: doing it once, outside the loop, changes no result.
  const double scale = 1 << shift;
  double e1 = state.e1 * scale;
  double e2 = state.e2 * scale;
  for (std::size_t n = 0; n < swv::blockSamples; ++n) {
    const double wanted = residual(window, n, coefs) * (scale / unit) + c0 * e1 + c1 * e2;
    int rounded = (static_cast<int>(wanted) + step / 2) & -step;
    if (rounded < lowest || rounded > highest) [[unlikely]] {
      rounded = std::clamp(rounded, lowest, highest) >> shift << shift;
    }
    block.values[n] = static_cast<std::int8_t>(rounded >> maxShift);
    e2 = e1;
    e1 = rounded - wanted;
  }
  state.e1 = e1 / scale;
  state.e2 = e2 / scale;
}

}  // namespace

EncodedBlock EncodeBlock(const Samples& samples, EncoderState& state) {
  Window window{state.s2, state.s1};
  for (std::size_t n = 0; n < samples.size(); ++n) {
    window[n + 2] = std::clamp(samples[n], lowestSample, highestSample);
  }
  state.s1 = window[window.size() - 1];
  state.s2 = window[window.size() - 2];

  EncodedBlock block{};
  FindPredictor(window, block);
  QuantizeBlock(window, state, block);
  return block;
}

}  // namespace sound::swvenc

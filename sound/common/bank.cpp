/*
 * Reads and writes little-endian record fields, and checks the waveform count.
 */
#include "sound/common/bank.h"

#include "sound/common/tool.h"

namespace sound::tnb {

std::uint32_t Field::get(dos::ByteView record) const {
  std::uint32_t value = 0;
  // The bytes 34 12 (hex) give 0x1234.
  for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t{record[offset + i]} << 8 * i;
  return value;
}

void Field::set(dos::ByteSpan record, std::uint32_t value) const {
  for (std::size_t i = 0; i < size; ++i) {
    // Higher bytes are dropped: 0x123 in a one-byte field becomes 0x23.
    record[offset + i] = static_cast<std::uint8_t>(value >> 8 * i);
  }
}

std::size_t waveformCount(dos::ByteView bankHeader, std::string_view bankName) {
  const std::size_t count = header::ws.get(bankHeader);
  if (count > maxWaveforms) fail("%s: ws(%d) is above %d\n", bankName, count, maxWaveforms);
  return count;
}

}  // namespace sound::tnb

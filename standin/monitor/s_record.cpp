/*
 * Turns the hex pairs of one S-record line into bytes, checks them as a whole, and only then
 * splits them into address and data.
 */
#include "standin/monitor/s_record.h"

#include <charconv>
#include <numeric>

#include "platform/dos/text.h"

namespace monitor {

std::optional<SRecord> parseSRecord(std::string_view line) {
  using enum SRecord::Kind;
  constexpr struct {
    SRecord::Kind kind;
    std::size_t addressSize;
  } types[] = {{remark, 2}, {data, 2},   {data, 3},  {data, 4},  {remark, 2},
               {remark, 2}, {remark, 3}, {start, 4}, {start, 3}, {start, 2}};
  if (line.size() < 2 || line.size() % 2 != 0 || line[0] != 'S' || !dos::isDigit(line[1])) {
    return std::nullopt;
  }
  const auto [kind, addressSize] = types[line[1] - '0'];

  // The count, the address, the data and the checksum.
  dos::Bytes bytes;
  for (const char* pair = line.data() + 2; pair != line.data() + line.size(); pair += 2) {
    if (std::from_chars(pair, pair + 2, bytes.emplace_back(), 16).ptr != pair + 2) {
      return std::nullopt;
    }
  }
  // bytes[0] counts the bytes after it, and all bytes together must sum to 0xFF modulo 256.
  // S9030000FC passes: four bytes, a count of 3, and 3 + 0 + 0 + 0xFC = 0xFF.
  if (bytes.size() < addressSize + 2 || bytes[0] != bytes.size() - 1 ||
      std::accumulate(bytes.begin(), bytes.end(), 0) % 256 != 0xFF) {
    return std::nullopt;
  }

  SRecord record{kind, 0, dos::Bytes(bytes.begin() + 1 + addressSize, bytes.end() - 1)};
  for (std::size_t i = 1; i <= addressSize; ++i) record.address = record.address << 8 | bytes[i];
  return record;
}

}  // namespace monitor

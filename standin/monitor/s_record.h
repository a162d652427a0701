// One line of a Motorola S-record file, as the monitor's loader reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/dos/byte_order.h"

namespace monitor {

struct SRecord {
  enum class Kind { remark, data, start };

  Kind kind;
  std::uint32_t address;
  dos::Bytes data;
};

/// None when the line's form, length or checksum is wrong.
std::optional<SRecord> parseSRecord(std::string_view line);

}  // namespace monitor

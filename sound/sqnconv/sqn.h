// The writer of SQN sequences, which keeps those of a song's events that the console plays.
#pragma once

#include <array>

#include "platform/dos/byte_order.h"
#include "sound/sqnconv/smf.h"

namespace sound::sqnconv {

inline constexpr std::size_t sqnHeaderSize = 15;

struct Usage {
  std::size_t count = 0;
  bool removed = false;
};

/// By controller number or meta type.
using UsageTable = std::array<Usage, 128>;

struct Sequence {
  dos::Bytes file;
  UsageTable controllers;
  UsageTable metaEvents;
};

enum class BankSelect { keep, remove };

/// Throws Failure.
Sequence ConvertSmf(const Song& song, BankSelect bankSelect);

}  // namespace sound::sqnconv

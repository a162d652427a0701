// The reader of Standard MIDI Files of format 1, which merges their tracks into one list of events.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dos/byte_order.h"

namespace sound::sqnconv {

/// Status bytes, without a channel.
enum Status : std::uint8_t {
  noteOff = 0x80,
  noteOn = 0x90,
  controlChange = 0xB0,
  programChange = 0xC0,
  channelPressure = 0xD0,
  pitchBend = 0xE0,
  systemExclusive = 0xF0,
  endOfExclusive = 0xF7,
  meta = 0xFF,
};

enum MetaType : std::uint8_t {
  endOfTrack = 0x2F,
  setTempo = 0x51,
  timeSignature = 0x58,
  sequencerSpecific = 0x7F,
};

inline constexpr std::size_t tempoSize = 3;
/// The numerator and the denominator; the metronome's bytes behind them are of no use here.
inline constexpr std::size_t signatureSize = 2;

/// A variable-length quantity has up to four groups of seven bits, the highest first. Bit 7 marks
/// every group but the last.
inline constexpr int maxQuantityGroups = 4;

constexpr std::uint8_t kindOf(std::uint8_t status) { return status & 0xF0; }
constexpr std::uint8_t channelOf(std::uint8_t status) { return status & 0x0F; }

struct Event {
  std::uint64_t tick = 0;
  std::size_t turn = 0;     ///< How many events of its track precede it at this tick.
  std::uint32_t delta = 0;  ///< Ticks since the event before it in its track.
  std::uint8_t status = 0;  ///< 0 for a stray data byte.
  std::uint8_t metaType = 0;
  dos::ByteView data;
};

struct Song {
  std::uint16_t division = 0;
  /// By tick. Within a tick the tracks take turns, one event each.
  std::vector<Event> events;
};

/// The events point into `file`, and are long enough for their kind. Throws Failure.
Song readSmf(dos::ByteView file);

}  // namespace sound::sqnconv

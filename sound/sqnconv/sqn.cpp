/*
 * Turns a merged song into the bytes of one SQN file in a single pass. An event either goes out
 * through `emit`, which appends it to the body and remembers its tick and status for the next one,
 * or is left out. The first tempo and time signature go to the header, so the header is encoded
 * only in `finish`, which puts it before the body and the ending. Controllers and meta events are
 * counted on the way, whether or not they are written.
 */
#include "sound/sqnconv/sqn.h"

#include <algorithm>
#include <optional>

#include "sound/common/tool.h"

namespace sound::sqnconv {
namespace {

constexpr std::string_view magic = "pNQS";
constexpr std::uint32_t version = 1;
constexpr std::array<std::uint8_t, 8> ending{0, meta, endOfTrack, 0, 0, meta, endOfTrack, 0};

constexpr std::uint8_t bankSelectController = 0;
/// Data entry, volume, pan, expression, and the parameter numbers.
constexpr std::array<std::uint8_t, 8> playedControllers{6, 7, 10, 11, 98, 99, 100, 101};

// Leading zero groups are skipped: 200 ticks become 0x81 0x48, and 0 is the single byte 0x00. From
// 2^28 ticks on, four groups are too few.
void appendDelta(dos::Bytes& bytes, std::uint64_t ticks) {
  if (ticks >> 7 * maxQuantityGroups != 0) fail("A pause is too long for a delta time.\n");
  for (int shift = 7 * (maxQuantityGroups - 1); shift > 0; shift -= 7) {
    if (ticks >> shift != 0) bytes.push_back(static_cast<std::uint8_t>(ticks >> shift | 0x80));
  }
  bytes.push_back(ticks & 0x7F);
}

// A number from 128 up shares the entry of the number 128 below it. Callers mark a removal through
// the returned reference.
Usage& countUse(UsageTable& table, std::uint8_t number) {
  Usage& usage = table[number % table.size()];
  ++usage.count;
  return usage;
}

/// The song's first tempo and time signature stand here, and not among its events.
struct SqnHeader {
  std::uint16_t division = 0;
  std::optional<dos::Bytes> tempo;
  std::optional<dos::Bytes> signature;
};

// The fields take 4 + 4 + 2 + 3 + 2 bytes, which is `sqnHeaderSize`. A song without a tempo or a
// signature gets zeros there.
dos::Bytes encode(const SqnHeader& header) {
  dos::Bytes bytes(magic.begin(), magic.end());
  dos::appendBe32(bytes, version);
  dos::appendBe16(bytes, header.division);
  dos::append(bytes, header.tempo.value_or(dos::Bytes(tempoSize)));
  dos::append(bytes, header.signature.value_or(dos::Bytes(signatureSize)));
  return bytes;
}

class Converter {
 public:
  Converter(std::uint16_t division, BankSelect bankSelect)
      : bankSelect_(bankSelect), header_{.division = division} {}

  /// The events are in the order in which they fall due.
  void EmitDueEvents(std::span<const Event> events) {
    for (const Event& event : events) add(event);
  }

  Sequence finish() && {
    sequence_.file = encode(header_);
    dos::append(sequence_.file, body_);
    dos::append(sequence_.file, ending);
    return std::move(sequence_);
  }

 private:
  void add(const Event& event) {
    // This test comes first because `kindOf` would turn 0xFF into 0xF0.
    if (event.status == meta) return addMeta(event);
    switch (kindOf(event.status)) {
      case noteOff:
        // A note-off becomes a note-on of velocity 0, so it can share running status with the
        // notes around it: 0x83 0x3C 0x40 turns into 0x93 0x3C 0x00.
        emit(event.tick, noteOn | channelOf(event.status), dos::Bytes{event.data[0], 0});
        break;
      case controlChange:
        addController(event);
        break;
      case noteOn:
      case programChange:
      case pitchBend:
        emit(event.tick, event.status, event.data);
        break;
      default:
        break;
    }
  }

  void addController(const Event& event) {
    const std::uint8_t number = event.data[0];
    Usage& usage = countUse(sequence_.controllers, number);
    const bool kept =
        number == bankSelectController
            ? bankSelect_ == BankSelect::keep
            : std::count(playedControllers.begin(), playedControllers.end(), number) != 0;
    if (kept) {
      emit(event.tick, event.status, event.data);
    } else {
      usage.removed = true;
    }
  }

  void addMeta(const Event& event) {
    Usage& usage = countUse(sequence_.metaEvents, event.metaType);
    const dos::ByteView data = event.data;
    switch (event.metaType) {
      case setTempo:
        if (header_.tempo) {
          emit(event.tick, meta, dos::Bytes{setTempo, data[0], data[1], data[2]});
        } else {
          header_.tempo = {data[0], data[1], data[2]};
        }
        break;
      case timeSignature:
        if (!header_.signature) header_.signature = {data[0], data[1]};
        break;
      case sequencerSpecific:
        // Just the type is written, without the event's data, and only if the event shares its
        // tick with the one before it in its own track.
        if (event.delta == 0) emit(event.tick, meta, dos::Bytes{sequencerSpecific});
        break;
      case endOfTrack:
        break;
      default:
        usage.removed = true;
    }
  }

  /// Unlike in a MIDI file, running status covers meta events too.
  void emit(std::uint64_t tick, std::uint8_t status, dos::ByteView data) {
    // The delta counts from the last event written, so the time of dropped events is kept: after a
    // write at tick 100 and a drop at 150, an event at 180 gets 80. A falling tick would wrap
    // around and fail as too long.
    appendDelta(body_, tick - lastTick_);
    if (status != lastStatus_) body_.push_back(status);
    dos::append(body_, data);
    lastTick_ = tick;
    lastStatus_ = status;
  }

  BankSelect bankSelect_;
  Sequence sequence_;
  SqnHeader header_;
  dos::Bytes body_;
  std::uint64_t lastTick_ = 0;
  // No written status is 0, so the first event spells out its own.
  std::uint8_t lastStatus_ = 0;
};

}  // namespace

Sequence ConvertSmf(const Song& song, BankSelect bankSelect) {
  Converter converter(song.division, bankSelect);
  converter.EmitDueEvents(song.events);
  return std::move(converter).finish();
}

}  // namespace sound::sqnconv

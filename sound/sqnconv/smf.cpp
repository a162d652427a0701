/*
 * Turns a Format 1 MIDI file into one list of events in order of time. readSmf() cuts the file
 * into chunks, and an SmfTrack decodes each track chunk, appending to the shared list. A final
 * sort merges the tracks. Broken input ends the run through fail(), so no partial song is
 * returned.
 */
#include "sound/sqnconv/smf.h"

#include <algorithm>
#include <tuple>

#include "sound/common/tool.h"

namespace sound::sqnconv {
namespace {

constexpr std::size_t chunkHeaderSize = 8;
constexpr std::size_t headerBodySize = 6;

/// A cursor that cannot leave its track.
class SmfTrack {
 public:
  SmfTrack(dos::ByteView bytes, std::size_t number) : rest_(bytes), number_(number) {}

  /// Appends the track's events. False when its bytes run out before an end-of-track event.
  bool readInto(std::vector<Event>& events) {
    std::uint64_t tick = 0;
    std::size_t turn = 0;
    while (!rest_.empty()) {
      const std::uint32_t delta = quantity();
      tick += delta;
      // Turn numbers the events that one track has at the same tick; the sort uses it to
      // interleave tracks.
      if (delta != 0) turn = 0;
      Event& event = events.emplace_back(Event{.tick = tick, .turn = turn++, .delta = delta});
      readEvent(event);
      if (event.status == meta && event.metaType == endOfTrack) return true;
    }
    return false;
  }

  [[noreturn]] void cutShort() const { fail("Track %d is cut short.\n", number_); }

 private:
  void readEvent(Event& event) {
    // A byte below the status range is left unread here: it is the first data byte of a message
    // that reuses the last channel status.
    const bool hasStatus = !rest_.empty() && rest_.front() >= noteOff;
    event.status = hasStatus ? byte() : runningStatus_;
    if (event.status == meta) {
      readMeta(event);
    } else if (event.status == systemExclusive || event.status == endOfExclusive) {
      event.data = take(quantity());
    } else if (event.status > systemExclusive) {
      // The other system messages have no place in a file, and so no length.
      event.data = take(std::find(rest_.begin(), rest_.end(), endOfExclusive) - rest_.begin() + 1);
    } else {
      // Set for channel messages alone, so a meta or exclusive event in between does not disturb
      // the running status.
      runningStatus_ = event.status;
      const std::uint8_t kind = kindOf(event.status);
      event.data = take(kind == 0 || kind == programChange || kind == channelPressure ? 1 : 2);
    }
  }

  void readMeta(Event& event) {
    event.metaType = byte();
    const std::uint32_t length = quantity();
    // Returns before the data is taken, so a wrong length here cannot fail a track that is ending
    // anyway.
    if (event.metaType == endOfTrack) return;
    event.data = take(length);
    if (event.metaType == setTempo && length < tempoSize) cutShort();
    if (event.metaType == timeSignature && length < signatureSize) cutShort();
  }

  std::uint32_t quantity() {
    std::uint32_t value = 0;
    for (int i = 0; i < maxQuantityGroups; ++i) {
      const std::uint8_t group = byte();
      // Seven bits per byte, high group first: 81 48 (hex) gives 1 * 128 + 72 = 200.
      value = value << 7 | (group & 0x7F);
      if (group < 0x80) return value;
    }
    fail("Track %d has a number longer than %d bytes.\n", number_, maxQuantityGroups);
  }

  std::uint8_t byte() { return take(1).front(); }

  dos::ByteView take(std::size_t count) {
    // Every read of the track comes through here, which is what keeps the cursor inside it.
    if (count > rest_.size()) cutShort();
    const dos::ByteView taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
  }

  dos::ByteView rest_;
  std::size_t number_;
  std::uint8_t runningStatus_ = 0;
};

struct Chunk {
  std::string_view id;
  dos::ByteView body;
  bool whole;  ///< The file holds as many bytes as the chunk claims.
};

std::optional<Chunk> takeChunk(dos::ByteView& file) {
  if (file.size() < chunkHeaderSize) return std::nullopt;
  const std::size_t claimed = dos::loadBe32(file, 4);
  // A chunk that claims 100 bytes when 60 are left gets a body of 60 and is marked as not whole.
  const std::size_t size = std::min(claimed, file.size() - chunkHeaderSize);
  const Chunk chunk{dos::asText(file.first(4)), file.subspan(chunkHeaderSize, size),
                    size == claimed};
  file = file.subspan(chunkHeaderSize + size);
  return chunk;
}

}  // namespace

Song readSmf(dos::ByteView file) {
  const std::optional<Chunk> header = takeChunk(file);
  if (!header || header->id != "MThd" || header->body.size() < headerBodySize) {
    fail("This file is not SMF.\n");
  }
  if (dos::loadBe16(header->body, 0) != 1) fail("SQNCONV supports only SMF Format 1.\n");
  const std::size_t trackCount = dos::loadBe16(header->body, 2);
  Song song{.division = dos::loadBe16(header->body, 4)};

  for (std::size_t number = 1; number <= trackCount;) {
    const std::optional<Chunk> chunk = takeChunk(file);
    if (!chunk) fail("Track %d is missing.\n", number);
    // Chunks of other kinds are passed over without counting as tracks. The loop still ends, as
    // each chunk taken shortens the file.
    if (chunk->id != "MTrk") continue;
    SmfTrack track(chunk->body, number++);
    // A missing end-of-track event is tolerated when the chunk is whole, but not when the file
    // stops early.
    if (!track.readInto(song.events) && !chunk->whole) track.cutShort();
  }
  // With A, B in track 1 and C, D in track 2, all at one tick, the order becomes A, C, B, D.
  // Stability keeps the lower track first on equal turns.
  std::stable_sort(song.events.begin(), song.events.end(), [](const Event& a, const Event& b) {
    return std::tie(a.tick, a.turn) < std::tie(b.tick, b.turn);
  });
  return song;
}

}  // namespace sound::sqnconv

/*
 * Fills in command records and chains them into ordering tables. A count table made at compile
 * time tells the drawing code how many words of a record to send. ClearOrderTable has to run
 * before LinkPrim, because a linked primitive takes over its entry's `next`, and that must already
 * lead on to the rest of the table.
 */
#include "pxmedit/rastkit/primitive.h"

namespace rastkit {
namespace {

struct CommandRange {
  int first;
  int last;
  int words;
  int step = 1;  ///< 2 where a command has no raw-texture form.
};

constexpr CommandRange commandRanges[] = {
    {0x01, 0x01, 1}, {0x1F, 0x1F, 1},    {0x20, 0x22, 4, 2}, {0x24, 0x27, 7},    {0x28, 0x2A, 5, 2},
    {0x2C, 0x2F, 9}, {0x30, 0x32, 6, 2}, {0x34, 0x37, 9},    {0x38, 0x3A, 8, 2}, {0x3C, 0x3F, 12},
    {0x40, 0x47, 3}, {0x50, 0x57, 4},    {0x60, 0x62, 3, 2}, {0x64, 0x67, 4},    {0x68, 0x6A, 2, 2},
    {0x6C, 0x6C, 3}, {0x70, 0x72, 2, 2}, {0x74, 0x77, 3},    {0x78, 0x7A, 3, 2}, {0x7C, 0x7F, 3},
    {0x80, 0x9F, 4}, {0xE1, 0xE4, 1},    {0xE5, 0xE5, 4},
};

// Bytes outside the ranges keep 0, which marks them as no command. With step 2, the range 0x20 to
// 0x22 sets 0x20 and 0x22 to 4 and leaves 0x21 at 0.
constexpr auto wordCounts = [] {
  std::array<int, 256> counts{};
  for (const CommandRange& range : commandRanges) {
    for (int command = range.first; command <= range.last; command += range.step) {
      counts[command] = range.words;
    }
  }
  return counts;
}();

constexpr Word rawTextureBit = 1U << 24;
constexpr Word semiTransBit = 1U << 25;
constexpr std::uint8_t endMarkerCommand = 0x1F;

// One marker serves all tables; its `next` stays null, which stops the drawing loop.
const Prim& endMarker() {
  static const Prim marker = [] {
    Prim prim;
    prim.setCommand(endMarkerCommand);
    return prim;
  }();
  return marker;
}

}  // namespace

void InitPrim(Prim& prim, PrimKind kind) { prim.setCommand(static_cast<std::uint8_t>(kind)); }

void SetQuadEdges(Prim& prim, int left, int top, int right, int bottom) {
  prim.words[1] = pack(left, top);
  prim.words[2] = pack(right, top);
  prim.words[3] = pack(left, bottom);
  prim.words[4] = pack(right, bottom);
}

void InitBlackRect(Prim& prim, int width, int height) {
  InitFlatQuad(prim);
  prim.setColor(0, 0, 0);
  SetQuadEdges(prim, 0, 0, width, height);
}

void SetPrimSemiTrans(Prim& prim, bool on) {
  if (on) prim.words[0] |= semiTransBit;
}

void SetPrimRawTexture(Prim& prim, bool on) {
  if (on) prim.words[0] |= rawTextureBit;
}

int WordCount(std::uint8_t command) { return wordCounts[command]; }

void ClearOrderTable(OrderTable table) {
  for (std::size_t index = 0; index < table.size(); ++index) {
    table[index].next = index + 1 < table.size() ? &table[index + 1] : &endMarker();
  }
}

void LinkPrim(Link& entry, Prim& prim) {
  // Linking A and then B to one entry gives the order entry, B, A. Linking the same primitive
  // twice in a row would make it its own successor, and the drawing loop would not end.
  prim.next = entry.next;
  entry.next = &prim;
}

}  // namespace rastkit

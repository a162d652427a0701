// The graphics processor's drawing commands as records, and the ordering tables that chain them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pxmedit/rastkit/board_ports.h"

namespace rastkit {

/// A member of a chain: by itself an entry of an ordering table, or else the head of a Prim.
struct Link {
  const Link* next = nullptr;  ///< Null ends the chain.
  bool isPrim = false;
};

/// The words of one command. The first holds red, green and blue, and the command byte on top.
struct Prim : Link {
  Prim() : Link{nullptr, true} {}

  [[nodiscard]] std::uint8_t command() const { return static_cast<std::uint8_t>(words[0] >> 24); }
  void setCommand(std::uint8_t command) { words[0] = (words[0] & 0xFFFFFF) | Word{command} << 24; }
  void setColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    words[0] = pack(red | green << 8, blue | command() << 8);
  }

  std::array<Word, 12> words{};
};

/// One entry for each depth; entry 0 is drawn first.
using OrderTable = std::span<Link>;

/// The kinds of primitive, by their command bytes.
enum class PrimKind : std::uint8_t {
  flatTriangle = 0x20,
  texturedTriangle = 0x24,
  flatQuad = 0x28,
  texturedQuad = 0x2C,
  shadedTriangle = 0x30,
  shadedTexturedTriangle = 0x34,
  shadedQuad = 0x38,
  shadedTexturedQuad = 0x3C,
  flatLine = 0x40,
  shadedLine = 0x50,
  tile = 0x60,
  sprite = 0x64,
  tile1 = 0x68,
  sprite1 = 0x6C,
  tile8 = 0x70,
  sprite8 = 0x74,
  tile16 = 0x78,
  sprite16 = 0x7C,
};

/// These store the command byte and nothing else.
void InitPrim(Prim& prim, PrimKind kind);
inline void InitFlatQuad(Prim& prim) { InitPrim(prim, PrimKind::flatQuad); }
inline void InitSprite(Prim& prim) { InitPrim(prim, PrimKind::sprite); }

/// Puts a flat quadrangle's corners at the given edges.
void SetQuadEdges(Prim& prim, int left, int top, int right, int bottom);

/// A black flat quadrangle at the origin.
void InitBlackRect(Prim& prim, int width, int height);

/// These only ever turn their bit on.
void SetPrimSemiTrans(Prim& prim, bool on);
void SetPrimRawTexture(Prim& prim, bool on);

/// How many words a primitive with this command byte sends; 0 when it is none.
int WordCount(std::uint8_t command);

/// Chains the entries to one another, and the last to the end marker.
void ClearOrderTable(OrderTable table);

/// Puts a primitive first among those of an entry. It must live until the table has been drawn.
void LinkPrim(Link& entry, Prim& prim);

}  // namespace rastkit

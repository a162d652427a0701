/*
 * Turns display and drawing states, rectangles and chained primitives into 32-bit words and passes
 * them to the board through BoardPorts. Display words go out by WriteControlPort, single drawing
 * words by SendCommand, and whole primitives by SendWords, with their length taken from WordCount.
 * The debug level decides whether rectangles, primitives and texture addresses are checked on the
 * way. Such a check only shows a message box; the words are built and sent all the same.
 */
#include "pxmedit/rastkit/graphics.h"

#include <algorithm>

#include "platform/dos/format.h"

namespace rastkit {
namespace {

using dos::format;

// Words for the data port.
constexpr Word moveImageCommand = 0x80000000;
constexpr Word drawModeCommand = 0xE1000000;
constexpr Word clipFirstCommand = 0xE3000000;
constexpr Word clipLastCommand = 0xE4000000;
constexpr Word offsetCommand = 0xE5000000;

// Words for the control port.
constexpr Word resetControl = 0x00000000;
constexpr Word displayOffControl = 0x03000000;
constexpr Word displayOriginControl = 0x05000000;
constexpr Word displayModeControl = 0x08000000;

// The order is part of the mode number: GetDispMode returns a width's position here as the low
// part, and SendDisplayState passes it on to the board.
constexpr std::array displayWidths{256, 320, 512, 640};

/// The mode bits of each run of four display modes; the width's index goes in the low two bits.
constexpr std::array<Word, 6> displayModeBits{0x00, 0x20, 0x24, 0x10, 0x30, 0x34};

// x takes the low 10 bits and y the 9 above them; the masks keep larger values out of the command
// byte. The last clip corner (319, 239) becomes 0xE4000000 | 0x3BC00 | 0x13F = 0xE403BD3F.
Word pointWord(Word command, VramPoint point) {
  return command | (point.y & 0x1FF) << 10 | (point.x & 0x3FF);
}

Word drawModeWord(bool drawOnDisplay, bool dither, std::uint16_t texturePage) {
  return drawModeCommand | Word{drawOnDisplay} << 10 | Word{dither} << 9 | (texturePage & 0x1FF);
}

/// Draw mode, the two clip corners and the offset.
std::array<Word, 4> drawStateWords(const DrawState& state) {
  // Each half of the offset has 11 bits, so a negative number goes out in two's complement: x = -1
  // is sent as 0x7FF.
  return {drawModeWord(state.drawOnDisplay, state.dither, state.texturePage),
          pointWord(clipFirstCommand, state.clipFirst), pointWord(clipLastCommand, state.clipLast),
          offsetCommand | (state.offset.y & 0x7FF) << 11 | (state.offset.x & 0x7FF)};
}

/// The length that CheckPrim expects of a command, or -1 for one that it does not know.
int expectedWordCount(std::uint8_t command) {
  struct Rule {
    int mask;
    int value;
    int words;
  };
  static constexpr Rule rules[] = {
      {0xFF, 0x02, 3}, {0xFC, 0x20, 4}, {0xFC, 0x24, 7}, {0xFC, 0x28, 5},  {0xFC, 0x2C, 9},
      {0xFC, 0x30, 6}, {0xFC, 0x34, 9}, {0xFC, 0x38, 8}, {0xFC, 0x3C, 12}, {0xFC, 0x40, 3},
      {0xFC, 0x50, 4}, {0xFC, 0x64, 4}, {0xFC, 0x74, 3}, {0xFC, 0x7C, 3},  {0xE0, 0xE0, 2},
  };
  // The mask 0xFC ignores the raw-texture and semi-transparency bits, so 0x2C to 0x2F all give 9.
  // The -1 for an unlisted command equals no count from WordCount, and thus makes CheckPrim warn.
  for (const Rule& rule : rules) {
    if ((command & rule.mask) == rule.value) return rule.words;
  }
  return -1;
}

}  // namespace

void InitDrawState(DrawState& state, int x, int y, int width, int height) {
  // The last corner lies inside the rectangle, hence the - 1: a width of 320 from x = 0 ends at
  // 319. Members not named here return to their defaults, so dithering and drawing on the display
  // are switched on again.
  state = {.clipFirst = {x, y}, .clipLast = {x + width - 1, y + height - 1}, .offset = {x, y}};
}

void SetDrawStatePrim(Prim& prim, const DrawState& state) {
  const auto [mode, clipFirst, clipLast, offset] = drawStateWords(state);
  // The offset must come first, because the top byte of the first word is the primitive's command.
  // WordCount gives 4 for 0xE5 but 1 for 0xE1, 0xE3 and 0xE4, so with another word in front the
  // other three would not be sent.
  prim.words = {offset, clipFirst, clipLast, mode};
}

void Graphics::show(std::string_view operation, const std::string& text, Icon icon) const {
  ports_.host().showMessage(format("rastkit:%s", operation), text, icon);
}

void Graphics::ResetBoard(int mode) {
  if (mode == 0) ports_.WriteControlPort(resetControl);
  ports_.CommandReset();
  if (mode == 0) ports_.WriteControlPort(resetControl);
}

// The low bit means off: `on` sends 0x03000000, and its opposite 0x03000001.
void Graphics::EnableDisplay(bool on) { ports_.WriteControlPort(displayOffControl | (on ? 0 : 1)); }

int Graphics::GetDispMode(int width, int height, bool interlace) const {
  const auto* found = std::find(displayWidths.begin(), displayWidths.end(), width);
  if (found == displayWidths.end() || (height != 240 && height != 480)) {
    show("GetDispMode", format("Illegal mode. width= %d, height= %d", width, height));
    return -1;
  }
  // Modes come in runs of four, one for each width. 640 by 480 gives 8 + 3 = 11; at 480 lines
  // `interlace` makes no difference.
  const int firstOfRun = height == 480 ? 8 : interlace ? 4 : 0;
  return firstOfRun + static_cast<int>(found - displayWidths.begin());
}

void Graphics::InitDisplayState(DisplayState& state, int x, int y, int width, int height) const {
  state = {GetDispMode(width, height, false), {x, y}};
}

void Graphics::SendDisplayState(const DisplayState& state) {
  // The -1 of an illegal size turns into a huge unsigned number here, so the one comparison below
  // rejects it along with modes from 24 up. Mode 11 passes as run 2, width 3, and is sent as
  // 0x08000027.
  const auto mode = static_cast<Word>(state.mode);
  if (mode / 4 >= displayModeBits.size()) return;
  ports_.WriteControlPort(displayModeControl | displayModeBits[mode / 4] | mode % 4);
  ports_.WriteControlPort(pointWord(displayOriginControl, state.origin));
}

void Graphics::SendDrawState(const DrawState& state) {
  for (const Word word : drawStateWords(state)) ports_.SendCommand(word);
}

void Graphics::SetDrawMode(Prim& prim, bool drawOnDisplay, bool dither, std::uint16_t texturePage,
                           VramPoint windowStart, VramPoint windowEnd) const {
  // The primitive keeps its old words when a texture window is asked for.
  if (windowStart != VramPoint{} || windowEnd != VramPoint{}) {
    show("SetDrawMode", "Unsupported argument : tws/twe");
    return;
  }
  prim.words[0] = drawModeWord(drawOnDisplay, dither, texturePage);
  prim.words[1] = 0;
}

void Graphics::checkRect(std::string_view operation, const VramRect& rect) const {
  // The right and bottom edges are exclusive, so a rectangle may end exactly at the memory's width
  // or height. At the level `reports` the box comes up for rectangles that fit, too.
  const bool outside = rect.x < 0 || rect.y < 0 || rect.x + rect.width > isa::kelvar::memoryWidth ||
                       rect.y + rect.height > isa::kelvar::memoryHeight;
  if (debugLevel_ == DebugLevel::reports || (checking() && outside)) {
    show(operation,
         format("(WARNING) Inconsistent Primitve\nx= %d, y= %d, width= %d, height= %d", rect.x,
                rect.y, rect.width, rect.height),
         Icon::information);
  }
}

void Graphics::LoadImage(const VramRect& rect, dos::ByteView pixels) {
  checkRect("LoadImage", rect);
  ports_.SendImage(pack(rect.x, rect.y), pack(rect.width, rect.height), pixels);
}

Word Graphics::MoveImage(const VramRect& rect, int x, int y) {
  checkRect("MoveImage", rect);
  for (const Word word :
       {moveImageCommand, pack(rect.x, rect.y), pack(x, y), pack(rect.width, rect.height)}) {
    ports_.SendCommand(word);
  }
  return ports_.ReadStatus();
}

void Graphics::DrawSync(int mode) {
  if (mode != 0) {
    show("DrawSync", format("Illegal mode: %d", mode));
    return;
  }
  if (checking() && !ports_.BoardReady()) show("DrawSync", "(WARNING) Drawing overload");
  // A board that stays busy gets a second chance: the command in progress is dropped and the wait
  // repeated. Only when that fails as well does BoardTimeout end the program.
  if (ports_.pollUntilReady()) return;

  show("TIMEOUT", format("Timeout in function : %s", "DrawSync()"));
  ports_.CommandReset();
  if (!ports_.pollUntilReady()) ports_.BoardTimeout(0);
}

void Graphics::VSync(int mode) {
  if (mode == 0) {
    ports_.HandshakeSync();
  } else {
    show("VSync", format("Unsupported mode : %d", mode));
  }
}

std::uint16_t Graphics::GetTPage(int type, int abr, int x, int y) const {
  if (checking()) {
    if (x % 64 != 0 || y % 256 != 0) {
      show("GetTPage", format("Bad texture page address\nx= %d, y= %d", x, y));
    }
    if (abr < 0 || abr > 3) show("GetTPage", format("Bad abr : %d", abr));
    if (type < 0 || type > 2) show("GetTPage", format("Bad texture type : %d", type));
  }
  // x counts in steps of 64 and y in steps of 256. Type 1, abr 1 at (640, 256) gives 10 | 16 | 32
  // | 128 = 0xBA.
  return static_cast<std::uint16_t>((x >> 6 & 15) | (y >> 8 & 1) << 4 | abr << 5 | type << 7);
}

std::uint16_t Graphics::GetClut(int x, int y) const {
  if (checking() && x % 16 != 0) show("GetClut", format("Bad CLUT address. x= %d, y= %d", x, y));
  // x counts in steps of 16 and fills the low 6 bits, with the line above them: (320, 480) gives
  // 0x14 | 0x7800 = 0x7814.
  return static_cast<std::uint16_t>((x >> 4 & 0x3F) | y << 6);
}

void Graphics::DrawOrderTable(OrderTable table) {
  if (!table.empty()) DrawOTagIO(table.front());
}

void Graphics::DrawOTagIO(const Link& start) {
  // The link whose `next` is null ends the walk and is not drawn itself. That suits the end
  // marker, but a lone primitive with a null `next` would send nothing.
  for (const Link* link = &start; link->next; link = link->next) {
    if (!link->isPrim) continue;
    // The cast relies on `isPrim`, which the constructor of Prim sets; bare table entries were
    // passed over above.
    const auto& prim = static_cast<const Prim&>(*link);
    const int count = WordCount(prim.command());
    if (count == 0) continue;
    CheckPrim("DrawOTagIO", prim);
    ports_.SendWords(std::span(prim.words).first(count));
  }
}

void Graphics::CheckPrim(std::string_view caller, const Prim& prim) const {
  if (!checking()) return;
  const auto address = static_cast<Word>(reinterpret_cast<std::uintptr_t>(&prim));
  const int count = WordCount(prim.command());
  const std::string facts =
      format("addr= %08X, code= %08X, len= %d", address, prim.command(), count);
  if (debugLevel_ == DebugLevel::reports) {
    show("CheckPrim", format("REPORT: %s\n%s", caller, facts), Icon::information);
  }
  if (count != expectedWordCount(prim.command())) {
    show("CheckPrim", format("WARNING: Inconsistent Primitve\nfunc: %s, %s", caller, facts));
  }
}

void Graphics::DumpOTag(OrderTable /*table*/) const { show("DumpOTag", "Not supported"); }

}  // namespace rastkit

// The console's graphics library on the image board: display and drawing states, transfers into
// video memory, and the drawing of ordering tables. Misuse is reported in message boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pxmedit/rastkit/board_ports.h"
#include "pxmedit/rastkit/primitive.h"

namespace rastkit {

/// Places in video memory count 16-bit units across and lines down.
struct VramPoint {
  int x = 0;
  int y = 0;
  bool operator==(const VramPoint&) const = default;
};

struct VramRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct DisplayState {
  int mode = 0;  ///< 0 to 11 as GetDispMode gives them, and 12 more for 24-bit colour.
  VramPoint origin;
};

struct DrawState {
  VramPoint clipFirst;  ///< The clip rectangle's corners, both inside it.
  VramPoint clipLast;
  VramPoint offset;
  VramRect textureWindow;  ///< The board has none, so it is never sent.
  std::uint16_t texturePage = 0;
  bool dither = true;
  bool drawOnDisplay = true;
};

enum class DebugLevel { none, warnings, reports };

void InitDrawState(DrawState& state, int x, int y, int width, int height);

/// Makes a primitive that sets the drawing state in the middle of a table.
void SetDrawStatePrim(Prim& prim, const DrawState& state);

class Graphics {
 public:
  explicit Graphics(BoardPorts& ports) : ports_(ports) {}

  void SetDebugLevel(DebugLevel level) { debugLevel_ = level; }

  /// Mode 0 resets the whole board; any other only drops the command in progress.
  void ResetBoard(int mode);
  void EnableDisplay(bool on);

  /// The display mode for a size, or -1 after a message when there is none.
  [[nodiscard]] int GetDispMode(int width, int height, bool interlace) const;
  void InitDisplayState(DisplayState& state, int x, int y, int width, int height) const;
  /// Sends nothing for a mode that does not exist.
  void SendDisplayState(const DisplayState& state);

  void SendDrawState(const DrawState& state);
  void SetDrawMode(Prim& prim, bool drawOnDisplay, bool dither, std::uint16_t texturePage,
                   VramPoint windowStart, VramPoint windowEnd) const;

  void LoadImage(const VramRect& rect, dos::ByteView pixels);
  /// Returns the status word.
  Word MoveImage(const VramRect& rect, int x, int y);

  /// Wait for the end of drawing, and for the vertical blank. Only mode 0 exists.
  void DrawSync(int mode);
  void VSync(int mode);

  /// `type` is 0, 1 or 2 for 4, 8 or 16 bits; `abr` is the semi-transparency rate, 0 to 3.
  [[nodiscard]] std::uint16_t GetTPage(int type, int abr, int x, int y) const;
  [[nodiscard]] std::uint16_t GetClut(int x, int y) const;

  void DrawOrderTable(OrderTable table);
  void DrawOTagIO(const Link& start);
  void CheckPrim(std::string_view caller, const Prim& prim) const;
  void DumpOTag(OrderTable table) const;

 private:
  [[nodiscard]] bool checking() const { return debugLevel_ != DebugLevel::none; }
  void show(std::string_view operation, const std::string& text, Icon icon = Icon::warning) const;
  void checkRect(std::string_view operation, const VramRect& rect) const;

  BoardPorts& ports_;
  DebugLevel debugLevel_ = DebugLevel::none;
};

}  // namespace rastkit

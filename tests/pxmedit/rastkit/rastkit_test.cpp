/*
 * Runs the drawing library against a board in software and compares what reaches its ports, as
 * text, with the words expected. The fixture's board logs each write and passes it on, and message
 * boxes and exits go into the same log, so their order is checked as well. An exit is thrown as a
 * number, which effectOf() catches and adds to the log. The board can also play dead, for the
 * timeouts, and the last test reads its picture memory instead of the log.
 */
#include <gmock/gmock.h>

#include "platform/dos/format.h"
#include "pxmedit/rastkit/board_address.h"
#include "pxmedit/rastkit/graphics.h"
#include "standin/imageboard/software_board.h"
#include "tests/support/sandbox.h"

namespace rastkit {
namespace {

/// Notes each word as "D" or "C" and its digits, if its halves came in the right order.
class RecordingBoard : public imageboard::SoftwareBoard {
 public:
  std::uint8_t in8(isa::Port port) override { return stuck ? 0 : SoftwareBoard::in8(port); }
  // Both halves of the status read as 0x1000, which is the 10001000 in the timeout messages.
  std::uint16_t in16(isa::Port port) override { return stuck ? 0x1000 : SoftwareBoard::in16(port); }
  void out16(isa::Port port, std::uint16_t value) override {
    // The upper half of a word has to come first. Writing 0x0300 to offset 6 gives "C0300" and
    // then 0x0001 to offset 4 gives "0001 ", together "C03000001 ". In the wrong order the letter
    // would land in the middle of the text.
    const char* const patterns[] = {"%04X ", "D%04X", "%04X ", "C%04X"};
    dos::appendFormat(log, patterns[port % 8 / 2], value);
    SoftwareBoard::out16(port, value);
  }

  bool stuck = false;
  std::string log;
};

class Rastkit : public testing::Test {
 protected:
  /// The words, boxes and exit that an action brings about.
  std::string effectOf(const std::function<void()>& action) {
    // The log is emptied first, so words from the preparation of a test do not count.
    board.log.clear();
    try {
      action();
    } catch (int status) {
      dos::appendFormat(board.log, "exit %d", status);
    }
    return board.log;
  }

  // Works on a copy, because linking changes the primitive, and the copy lasts until the table has
  // been drawn.
  void draw(Prim drawn) {
    std::array<Link, 1> table;
    ClearOrderTable(table);
    LinkPrim(table[0], drawn);
    graphics.DrawOrderTable(table);
  }

  struct Case {
    std::function<void()> action;
    std::string effect;
  };

  RecordingBoard board;
  // Must stay below the board, to which it keeps a reference, and above the graphics that use it.
  BoardPorts ports{board,
                   {[this](const std::string& caption, const std::string& text, Icon) {
                      dos::appendFormat(board.log, "[%s|%s] ", caption, text);
                    },
                    [](int status) { throw status; }}};
  Graphics graphics{ports};
  Prim prim;
};

TEST_F(Rastkit, SendsTheCommandWords) {
  // The lower right corner in E4 is inclusive: 479 << 10 | 639 = 0x77E7F.
  DrawState state;
  InitDrawState(state, 0, 0, 640, 480);
  DrawState moved;
  // The offset -1 is kept in 11 bits as 0x7FF and the corner in 10 bits as 0x3FF. The far corner
  // is -1 + 4 - 1 = 2 and 2 + 4 - 1 = 5, that is 0x1402.
  InitDrawState(moved, -1, 2, 4, 4);
  const Case cases[] = {
      {[&] { graphics.ResetBoard(0); }, "C00000000 C01000000 C00000000 "},
      {[&] { graphics.ResetBoard(1); }, "C01000000 "},
      {[&] { graphics.EnableDisplay(false); }, "C03000001 "},
      {[&] {
         graphics.SendDisplayState({11, {0, 0}});
       },
       "C08000027 C05000000 "},
      {[&] {
         // Column 1024 does not fit into ten bits and becomes 0, which leaves 3 << 10 = 0xC00.
         graphics.SendDisplayState({13, {1024, 3}});
       },
       "C08000011 C05000C00 "},
      {[&] {
         graphics.SendDisplayState({23, {5, 512}});
       },
       "C08000037 C05000005 "},
      {[&] { graphics.SendDisplayState({24}), graphics.SendDisplayState({-1}); }, ""},
      {[&] { graphics.SendDrawState(state); }, "DE1000600 DE3000000 DE4077E7F DE5000000 "},
      {[&] { SetDrawStatePrim(prim, moved), draw(prim); },
       "DE50017FF DE3000BFF DE4001402 DE1000600 "},
      {[&] { graphics.SetDrawMode(prim, false, true, 0x9A, {}, {}), draw(prim); }, "DE100029A "},
      {[&] {
         // Two units share a word, the first in its lower half. The odd third one is filled up
         // with zero.
         graphics.LoadImage({1, 2, 3, 1}, test::hex("0100 0200 0300"));
       },
       "DA0000000 D00020001 D00010003 D00020001 D00000003 "},
      {[&] {
         graphics.MoveImage({1, 2, 3, 4}, 5, 6);
       },
       "D80000000 D00020001 D00060005 D00040003 "},
      {[&] { InitBlackRect(prim, 3, 4), SetPrimSemiTrans(prim, true), draw(prim); },
       "D2A000000 D00000000 D00000003 D00040000 D00040003 "},
      {[&] { prim.setCommand(0x02), draw(prim); }, ""},
  };
  // The cases share one primitive, so they have to run in this order: the last one only changes
  // the command of the rectangle drawn before it.
  for (const Case& c : cases) EXPECT_EQ(effectOf(c.action), c.effect);
  EXPECT_EQ(graphics.GetTPage(1, 0, 640, 256), 0x9A);
  // 16 / 16 = 1 for the column and 480 << 6 = 0x7800 for the line.
  EXPECT_EQ(graphics.GetClut(16, 480), 0x7801);
  EXPECT_EQ(graphics.GetDispMode(640, 480, false), 11);
  EXPECT_EQ(graphics.GetDispMode(320, 240, true), 5);
}

TEST_F(Rastkit, DrawsEntriesInOrderAndTheLastLinkedFirst) {
  std::array<Link, 3> table;
  std::array<Prim, 3> prims;
  ClearOrderTable(table);
  for (Word i = 0; i < prims.size(); ++i) {
    prims[i].words[0] = 0xE1000000 + i;
    // Primitive 0 goes into the last entry, 1 and 2 into the first. The first entry is drawn first
    // and, within it, the one linked later, hence 2, 1, 0.
    LinkPrim(table[i == 0 ? 2 : 0], prims[i]);
  }
  EXPECT_EQ(effectOf([&] { graphics.DrawOrderTable(table); }), "DE1000002 DE1000001 DE1000000 ");
}

TEST_F(Rastkit, ReportsMisuseAndChecksOnlyWhenAsked) {
  InitPrim(prim, PrimKind::tile);
  const Case checks[] = {
      {[&] { (void)graphics.GetClut(8, 0); }, "[rastkit:GetClut|Bad CLUT address. x= 8, y= 0]"},
      {[&] { (void)graphics.GetTPage(3, 0, 0, 0); }, "[rastkit:GetTPage|Bad texture type : 3]"},
      {[&] {
         // 1020 + 5 goes one unit beyond the memory's width of 1024.
         graphics.MoveImage({1020, 0, 5, 1}, 0, 0);
       },
       "x= 1020, y= 0, width= 5, height= 1]"},
      {[&] { draw(prim); }, "code= 00000060, len= 3]"},
  };
  // At the initial level there must be no box. The calls may still send words to the board, so
  // only the bracket that opens a box is looked for.
  for (const Case& c : checks) EXPECT_EQ(effectOf(c.action).find('['), std::string::npos);
  graphics.SetDebugLevel(DebugLevel::warnings);
  for (const Case& c : checks) EXPECT_THAT(effectOf(c.action), testing::HasSubstr(c.effect));
  EXPECT_EQ(effectOf([&] { EXPECT_EQ(graphics.GetDispMode(640, 400, false), -1); }),
            "[rastkit:GetDispMode|Illegal mode. width= 640, height= 400] ");
}

TEST_F(Rastkit, GivesUpOnAStuckBoard) {
  board.stuck = true;
  const auto timeout = [](const char* command) {
    // The message comes first, then a reset of the board, then the exit.
    return dos::format("[rastkit(bios):timeout|com = %s, status = 10001000] C01000000 exit 1",
                       command);
  };
  const Case cases[] = {
      {[&] { ports.SendCommand(0xE1000600); }, timeout("e1000600")},
      {[&] { graphics.VSync(0); }, timeout("00000000")},
      {[&] { graphics.DrawSync(0); },
       "[rastkit:TIMEOUT|Timeout in function : DrawSync()] C01000000 " + timeout("00000000")},
  };
  for (const Case& c : cases) EXPECT_EQ(effectOf(c.action), c.effect);
}

TEST_F(Rastkit, FindsTheBoardOnlyAtItsAddress) {
  const test::Sandbox box;
  // Without Kboard.ini the default address applies.
  EXPECT_EQ(ReadBoardAddress(box.path()), 0x1340);
  // The first "addr" wins over a later one. "address" is a different key, and a leading 0 means
  // octal: 011500 is 0x1340. An empty value reads as 0 and not as the default.
  const std::tuple<const char*, int, bool> cases[] = {
      {"[board]\r\naddr=0x300\r\naddr=0x1340\r\n", 0x300, false},
      {"address=5\naddr=011500", 0x1340, true},
      {"addr=\n", 0, false},
  };
  for (const auto& [text, address, found] : cases) {
    box.write("Kboard.ini", text);
    EXPECT_EQ(ReadBoardAddress(box.path()), address);
    ports.SetBoardPorts(ReadBoardAddress(box.path()));
    EXPECT_EQ(ports.DetectBoard(), found) << text;
  }
}

TEST_F(Rastkit, TheSoftwareBoardMovesOffsetsAndClips) {
  graphics.LoadImage({1023, 0, 3, 1}, test::hex("0100 0200 0300"));
  // The row wraps from column 1023 to 0, and source and target overlap. Copying unit by unit would
  // read back what it has just written; the 3 expected in column 2 needs the row to be read
  // completely first.
  graphics.MoveImage({1023, 0, 3, 1}, 0, 0);
  DrawState state;
  // Moves the origin to (1, 0) and leaves a single unit open to drawing, so of the 9 by 9
  // rectangle just that unit is filled and (1, 1) stays 0.
  InitDrawState(state, 1, 0, 1, 1);
  graphics.SendDrawState(state);
  InitBlackRect(prim, 9, 9);
  prim.setColor(255, 0, 8);
  draw(prim);
  const auto& chip = board.chip();
  // With five bits per colour, 255 becomes 31 and the 8 in blue becomes 1 << 10, together 0x041F.
  EXPECT_THAT((std::array{chip.unit(0, 0), chip.unit(1, 0), chip.unit(2, 0), chip.unit(1, 1)}),
              testing::ElementsAre(1, 0x041F, 3, 0));
}

}  // namespace
}  // namespace rastkit

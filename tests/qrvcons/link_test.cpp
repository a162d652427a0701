/*
 * Checks the layers beneath the terminal program one at a time, from port accesses and block
 * transfer up to string traps, program files and the line editor. The fixtures put a Board on a
 * recording machine, which plays back queued keys and bytes and logs what is done to it. Many
 * expected strings are exact, so a changed order of accesses or one more redraw byte fails a test.
 */
#include <gmock/gmock.h>

#include "qrvcons/fifoport.h"
#include "qrvcons/lib/inputhis.h"
#include "qrvcons/oneshot.h"
#include "qrvcons/progfile.h"
#include "qrvcons/strtrap.h"
#include "tests/qrvcons/recording_machine.h"
#include "tests/qrvcons/samples.h"
#include "tests/support/sandbox.h"

namespace qrvcons {
namespace {

using namespace test;
using testing::EndsWith;
using testing::HasSubstr;

struct Link : testing::Test {
  // Takes the log and empties it, so a check sees the accesses made since the one before.
  std::string accesses() { return std::exchange(machine.accesses, {}); }

  RecordingMachine machine;
  Board board{machine};
};

TEST_F(Link, MakesItsPortAccessesInOrder) {
  machine.records = true;
  machine.biosData[0x501] = 0x80;
  board.link.rs_open(300);
  // The handler is installed and the interrupt let through between cli and sti, so none can arrive
  // half way. 02=6d here and 02=7d on closing differ in bit 4 alone, which belongs to IRQ 4;
  // closing also puts both old vectors back.
  EXPECT_EQ(accesses(),
            "32=00 32=00 32=00 32=40 32=4e 77=b6 75=a0 75=01 cli int0c? int0c=ours 02? 02=6d "
            "37=01 sti 32=37 cli sti int07? ");

  machine.arriving = "\xFF";
  machine.idle({});
  EXPECT_EQ(accesses(), "00=20 sti 30? 32=17 ");
  // The byte FF has to come out as 255, distinct from the 0 that stands for an empty buffer.
  EXPECT_EQ(board.link.rs_getch(), 0xFF);
  EXPECT_EQ(board.link.rs_getch(), 0);
  board.link.rs_putch('A');
  EXPECT_EQ(accesses(), "32=37 32? 30=41 ");

  board.link.rs_close();
  EXPECT_EQ(accesses(), "37=00 02=7d int0c=old int07=old 32=15 ");
}

TEST_F(Link, SetsTheCursorAndReadsKeysThroughTheHardware) {
  machine.records = true;
  board.display.setcursor_type(CursorShape::normal);
  machine.biosData[0x53C] = 0x80;
  board.display.setcursor_type(CursorShape::block);
  EXPECT_EQ(accesses(), "60? 62=4b 60=93 60=10 60=8b 60? 62=4b 60=8f 60=00 60=7b ");

  machine.type("\033[1;2P\033[1;5P\033[1;2Aa" + f10 + "\033");
  EXPECT_EQ(board.keyboard.getkey(), 0xFB);
  EXPECT_EQ(accesses(), "bios1 bios1 bios1 bios1 bios1 bios1 bios1 bios1 bios1 bios0 bios2 bios2 ");
  EXPECT_EQ(board.keyboard.getkey(), 'a');  // Ctrl F1 and Shift Up have no code
  EXPECT_EQ(board.keyboard.getkey(), 0xFA);
  EXPECT_THROW(board.keyboard.getkey(), UserBreak);
}

TEST_F(Link, PadsSumsAndRepeatsBlocks) {
  board.link.rs_open(9600);
  // The first block is answered with ? and so must be sent again unchanged; each Y lets the
  // transfer go on.
  machine.arriving = "?YY";
  fifo_memset_cmd(board, 0x801FFFF0, 0x1234);
  fifosend(board, dos::asBytes(std::string(2047, 1) + "\x05\x07\xFF"));

  // 2050 bytes make two blocks of 2048. In the first, 2047 ones and a 5 add up to 2052, or 804
  // hex, so the sum byte is 04. The second is filled with zeros, and 07 + FF = 106 gives 06. The
  // leading 02 is not counted.
  const std::string first = '\x02' + std::string(2047, 1) + "\x05\x04";
  EXPECT_EQ(machine.sent, std::string(dos::asText(hex("01 801FFFF0 00001234"))) + first + first +
                              "\x02\x07\xFF" + zeros(2046) + '\x06');
}

TEST_F(Link, QueueHolds1024BytesAndGivesUpOnAStuckTransmitter) {
  board.port.put_cmd_port(std::string(1030, 'x'));
  board.port.drain();
  EXPECT_EQ(machine.sent.size(), 1024);

  machine.transmitterReady = false;
  board.port.put_cmd_port("lost");
  board.port.drain();
  EXPECT_EQ(machine.shown(), "[TKBX5100 not ready!]");
  EXPECT_EQ(machine.seconds(), 4);
}

TEST(OneShot, ChoosesAndChecksTheRate) {
  // The last -p wins, and one without a rate leads back to 19200, not to the 1200 before it. A -B
  // beats a later -p, and -Bfast leaves the 300 alone. The address stays 0x0030 throughout, even
  // after -p2f8.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "= 19200\n"},
      {{"-p30,4,1200", "-p30,4,38400"}, "= 38400\n"},
      {{"-p30,4,1200", "-p2f8"}, "= 19200\n"},
      {{"-B300", "-Bfast", "-p30,4,1200"}, "= 300\n"},
      {{"-B0"}, "not define !\nabort !\n"},
      {{"-B299"}, "not define"},
      {{"-B-9600"}, "not define"},
      {{"-B230400"}, "not define"},
  };
  ::setenv("TKBX5100", "30,4,19200", 1);
  for (const auto& [arguments, text] : cases) {
    RecordingMachine machine;
    EXPECT_EQ(boardwake(machine, arguments), 1);
    EXPECT_THAT(machine.shown(), HasSubstr(" I/O addr = 0x0030, IRQ=4(vect=0x000C,8259=00)\n"));
    EXPECT_THAT(machine.shown(), HasSubstr(text));
  }
  ::unsetenv("TKBX5100");
}

TEST(OneShot, BoardwakeKnocks2050TimesAtMost) {
  RecordingMachine dead;
  EXPECT_EQ(boardwake(dead, {}), 1);
  EXPECT_EQ(dead.sent, std::string(2050, '\r'));
  EXPECT_THAT(dead.shown(), EndsWith("TKBX5100 not ready!\n"));

  RecordingMachine slow;
  slow.peer = [&](std::string_view) { return slow.sent.size() == 100 ? "> >>" : ""; };
  EXPECT_EQ(boardwake(slow, {}), 0);
  EXPECT_EQ(slow.sent, std::string(104, '\r'));
  EXPECT_EQ(slow.seconds(), 5);
}

TEST(Traps, FindKeysThatOverlapTheirOwnBeginning) {
  StringTraps traps;
  std::string found;
  for (const char* key : {"aabaac", "  \r>>", "ac"}) {
    traps.add_new_trap(key, [&found, key] {
      found += dos::format("(%d)", std::string_view(key).size());
      return Result::done;
    });
  }
  // Four blanks come before the first CR where the key has two, so a failed match must fall back
  // to a shorter beginning instead of starting over. The same holds for "aabaabaac", where the key
  // starts at the fourth letter.
  for (const char byte : std::string_view("    \r>>  \r> >aabaabaac")) {
    if (const auto* action = traps.trap_check(byte)) (*action)();
  }
  // "aabaac" and "ac" both end on the last byte, but one byte gives one action, here that of "ac",
  // the key added last.
  EXPECT_EQ(found, "(5)(2)");
}

TEST(ProgramFiles, CpeBlocksOfOneAddressKeepTheHeapSortsOrder) {
  const std::string file =
      "CPE\x01" + cpeBlock(8, "a") + cpeBlock(8, "b") + cpeBlock(8, "c") + cpeBlock(2, "d");
  const auto program = std::get<ProgramImage>(parseCpe("f", dos::asBytes(file)));
  std::string order;
  for (const Segment& block : program.segments) order += dos::asText(block.data);
  // d has the lowest address and comes first. The three blocks at 8 come out in reverse; a stable
  // sort would give "dabc" and change which of them is written last.
  EXPECT_EQ(order, "dcba");
}

struct Editor : Link {
  std::string read(const std::string& keys, LineInput::Use use = LineInput::Use::argument) {
    machine.type(keys);
    return input.input_with_history("%s:", use);
  }

  LineInput input{board.keyboard, board.display};
};

TEST_F(Editor, EditsWithControlAndCursorKeys) {
  EXPECT_EQ(read("ac" + left + "b\x7f\r"), "ac");
  EXPECT_EQ(machine.shown(), "[1]:ac\bbc\b\bc \b\b\r\n");

  // \001 goes to the start and \006 to the end, \023 and \004 move left and right, \007 deletes
  // under the cursor, \013 cuts the rest and \031 the whole line. On an empty line the fifth case
  // must change nothing, and 70 letters stop at 63.
  const std::pair<std::string, std::string> cases[] = {
      {"bc\001a\006d\r", "abcd"},
      {"abcd\001\004\007\033[3~\r", "ad"},
      {"abcd\023\023\013\r", "ab"},
      {"abc\031x\r", "x"},
      {"\023\b\004\007\002" + f1 + "z\r", "z"},
      {std::string(70, 'w') + "\r", std::string(63, 'w')},
  };
  for (const auto& [keys, line] : cases) EXPECT_EQ(read(keys), line);
}

TEST_F(Editor, StepsThroughAndSearchesTheHistory) {
  // The blank line is not kept, so three lines remain and the fourth up is back at "log b". Tab
  // searches backwards for what was typed and \n forwards again; without a match the typed text
  // stays.
  const std::pair<std::string, const char*> cases[] = {
      {up, "log b"},         {up + up, "x"},    {up + up + up + up, "log b"}, {down, "x"},
      {up + down, "load a"}, {"lo\t", "log b"}, {"lo\t\t", "load a"},         {"lo\t\t\n", "log b"},
      {"q\t", "q"},          {up + "\031", ""},
  };
  for (const auto& [keys, line] : cases) {
    machine.type("load a\rx\r \rlog b\r" + keys + "\r");
    LineInput fresh(board.keyboard, board.display);
    for (int i = 0; i < 4; ++i) fresh.consgets("%s");
    EXPECT_EQ(fresh.consgets("%s"), line) << keys;
  }
  EXPECT_THAT(machine.shown(), HasSubstr("\r\033[K[2/3]x"));
}

TEST_F(Editor, KeepsFiftyDistinctLinesOfAnyLength) {
  const Sandbox box;
  const std::string longLine(400, 'L');
  std::string lines;
  for (int i = 1; i <= 49; ++i) lines += dos::format("%d\r\n", i);
  // 1 to 49 take the numbers 1 to 49. The second 2 replaces the first and becomes 50, the empty
  // line takes none, and the long line is 52. That would be 51 lines, so 1 drops out and the list
  // starts at 3.
  dos::InputFile file(box.write("his", lines + "2\n\nabc  \x01\xE9\r\n" + longLine),
                      dos::Mode::text);
  input.set_keyin_history(file);

  EXPECT_EQ(read("his\rL\t" + f1, LineInput::Use::boardLine), "\xF1");
  EXPECT_THAT(machine.shown(), HasSubstr("[53]:his\r\n   3: 3\n\r"));
  EXPECT_THAT(machine.shown(), HasSubstr("  50: 2\n\r  51: abc  \n\r  52: " + longLine + "\n\r"));
  dos::StringOutput saved;
  input.dump_keyin_history(saved);
  // The line ended by F1 is kept as well, cut to 63 letters, and pushes out 3. The command "his"
  // is not kept, or 4 would be gone too.
  EXPECT_THAT(saved.text(), testing::StartsWith("4\n5\n"));
  EXPECT_THAT(saved.text(), EndsWith(longLine + "\n" + std::string(63, 'L') + "\n"));
}

}  // namespace
}  // namespace qrvcons

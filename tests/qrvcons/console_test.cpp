/*
 * Runs the whole terminal program inside the test process and judges it by its exit status, the
 * bytes it sent, the text it showed and the files it left in a sandbox. Keys are queued on a
 * recording machine before the call, and what that machine sends goes to a simulated monitor.
 * type() drives a run by keys and script() by a start script. reset() renews machine and monitor
 * between runs of one test, but files in the sandbox stay.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "qrvcons/qrvcons.h"
#include "standin/monitor/monitor.h"
#include "tests/qrvcons/recording_machine.h"
#include "tests/qrvcons/samples.h"
#include "tests/support/sandbox.h"

namespace {

using namespace test;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

const std::string prompt = "  \r>>";
const std::string quit = f10 + f2;

/// hostterm in this process, in a sandbox, with the monitor on its line.
struct Hostterm : testing::Test {
  Hostterm() {
    std::filesystem::current_path(box.path());
    reset();
  }
  // This body runs before the members are destroyed, so the process has left the sandbox directory
  // by the time box goes.
  ~Hostterm() override { std::filesystem::current_path(home); }

  void reset(monitor::Faults faults = {}) {
    board = monitor::Monitor(faults);
    machine = {};
    // A fresh machine has lost its peer, so this comes after the assignment. The lambda reaches
    // the monitor through this and so uses whichever one board holds.
    machine.peer = [this](std::string_view bytes) { return board.answer(bytes); };
  }

  int type(const std::string& keys) {
    machine.type(keys);
    return qrvcons::hostterm(machine, {});
  }

  int script(const std::string& lines) {
    box.write("script", lines);
    return qrvcons::hostterm(machine, std::vector<std::string>{"script", "-unknown"});
  }

  std::string memory(std::uint32_t address, std::size_t size) {
    return std::string(dos::asText(board.memory(address, size)));
  }

  // Initialised before the constructor body changes directory, so it holds the place to go back
  // to.
  std::filesystem::path home = std::filesystem::current_path();
  Sandbox box;
  monitor::Monitor board;
  RecordingMachine machine;
};

TEST_F(Hostterm, ServesFunctionKeysAndPrefixes) {
  EXPECT_EQ(type(f1 + "n" + f1 + "Y" + f9 + f1 + f10 + f1 + f9 + f9 + f6 + f9 + "a" + f2 + "\r" +
                 f9 + f2 + " ls -l\r" + f10 + f4 + "x 0 zz\r" + f9 + f5 + quit),
            0);
  EXPECT_EQ(machine.sent, "a");
  EXPECT_THAT(machine.commands, testing::ElementsAre("ls -l"));
  for (const char* text :
       {"mdump \r\n\033[0m\033[32mmore ?(y/N)\033[0m n\r\n", "\r\033[K\n\033[36m   Key functions",
        "\033[36m    F9 F4 ", "up load\r\n\033[0m?\n\r?\n\ra", "\033[32mDos[1]#\033[0m ",
        "filename adr size\n", "log off\n\r"}) {
    EXPECT_THAT(machine.shown(), HasSubstr(text));
  }
  EXPECT_EQ(box.read("hostterm.his"), " ls -l\r\nx 0 zz\r\n");
}

TEST_F(Hostterm, EditsBoardLinesLocallyAndKeepsThemOnABreak) {
  // \177 is DEL, so 13 loses its 3 and takes a 2 before the line is sent. The second F8 comes
  // while "half" is still being edited: that text must not be sent, yet it goes into the history.
  EXPECT_EQ(type(f8 + "sr gp 13\1772\r" + "half" + f8 + "k\033"), 1);
  EXPECT_EQ(machine.sent, "\x15sr gp 12\r\x15k");
  EXPECT_THAT(machine.shown(), HasSubstr("\r\033[K>>sr gp 12"));
  EXPECT_THAT(machine.shown(), EndsWith("\nTerminate by user!\n"));
  EXPECT_EQ(box.text("hostterm.his"), "sr gp 12\nhalf\n");
}

TEST_F(Hostterm, RunsScriptLinesWhenTheyAreDue) {
  box.write("empty", "");
  box.write("inner", "local auto empty\r\n localECHO two\r\n" + std::string(70, 'x'));
  // The echoes show before this prompt and the x after it: local lines do not wait for a prompt, a
  // board line does.
  machine.arriving = prompt;
  EXPECT_EQ(script("local echo one\nlocal auto inner\nlocal\nlocal sleep 2\nlocal shell\n"
                   "local beep\nlocal pause\nlocal pause go\nlocal wait-prompt\nlocal quit\n"),
            0);
  EXPECT_EQ(machine.sent, std::string(64, 'x') + '\r');
  EXPECT_THAT(machine.shown(), HasSubstr("one\n\rtwo\n\r" + prompt + "xxx"));
  EXPECT_THAT(machine.shown(), EndsWith(prompt + "\a?\r\ngo \r\n"));
  // The command is told by its first letters, sh, and the rest of the word counts as its argument,
  // so "local shell" runs "ell".
  EXPECT_THAT(machine.commands, testing::ElementsAre("ell"));
  EXPECT_EQ(machine.seconds(), 3);
}

TEST_F(Hostterm, StopsScriptsOnFailureAndOnF3) {
  const std::string stop = "auto commands all stop\n\r";
  // Bad arguments must be found before anything is sent: in the first mpoke line the address 0 is
  // good and the g is not. 100000000 does not fit in 32 bits. The mdump and log cases aim at the
  // running script itself, which has to stay unchanged.
  const std::pair<const char*, std::string> failures[] = {
      {"local echo .\nlocal auto script", ".\n\rToo many nest Auto command \n\r"},
      {"local auto nothing", " \"nothing\" not found\n\r"},
      {"local nonsense", "more ?(y/N)\033[0m \r\r\n"},
      {"local mpoke script 0 script g", "\"script\" file address missing\n"},
      {"local mpoke script 100000000", "\"script\" file address missing\n"},
      {"local mdump out 0 80000000", "filename adr size\n"},
      {"local mdump ./script 0 10", ""},
      {"local log script", ""},
  };
  for (const auto& [line, message] : failures) {
    reset();
    const std::string text = line + std::string("\nlocal quit\n");
    EXPECT_EQ(script(text), 1) << line;
    EXPECT_THAT(machine.shown(), EndsWith(message + stop));
    EXPECT_EQ(machine.sent, "");
    EXPECT_EQ(box.read("script"), text);
  }

  reset();
  // The y passes the first pause, auto-again starts the script over, and F3 answers the second
  // pause. The run then goes on by keys, so F10 F2 still ends it with 0.
  machine.type("y" + f3 + quit);
  EXPECT_EQ(script("local pause\nlocal auto-again\n"), 0);
  EXPECT_THAT(machine.shown(), HasSubstr("\n?\r\n?\r\n" + stop));
}

TEST_F(Hostterm, LogsAndTrapsAlikeHoweverTheOutputIsCut) {
  box.write("a.s", "S1040010AA41\r\nS9030000FC");  // the last line end is supplied
  for (const std::size_t burst : {1, 2, 7, 1000}) {
    reset();
    machine.burst = burst;
    box.write("log", "old\r\n");
    // Puts the monitor in the middle of an ld2 request behind the terminal's back. The answer is
    // dropped, and the line that the terminal has to react to is placed in arriving instead.
    board.answer("ld2 a.s\r");
    machine.arriving = "a" + zeros(1) + "b" + prompt + "\r\nS-format file load start\r\n";
    machine.type(quit);
    EXPECT_EQ(script("local log log\n"), 0);
    EXPECT_EQ(machine.sent, "FG\nS1040010AA41\nS9030000FC\n") << burst;
    EXPECT_THAT(machine.shown(), HasSubstr("start log append into \"log\"\n\rab"));
    // "old\r\n" in the file reads as "old\n" here, so an expected \r\n stands for \r\r\n in the
    // file: the board's own CR, then the log's line end.
    EXPECT_EQ(box.text("log"), "old\nab" + prompt + "\r\nS-format file load start\r\n\r\n" +
                                   prompt + "local quit\n");
  }
}

TEST_F(Hostterm, DeclinesRequestsForFilesThatItCannotSend) {
  box.write("text", "hello\n");
  EXPECT_EQ(type("ld2 none\rld2\r\rld2\rtext\r" + quit), 0);
  EXPECT_EQ(machine.sent, "ld2 none\rF\003ld2\r\003ld2\r\003");
  EXPECT_THAT(machine.shown(), HasSubstr(" \"none\" not found\a\n\r"));
  EXPECT_THAT(machine.shown(), HasSubstr("\"text\" is not S-format file\n\r"));
}

TEST_F(Hostterm, LoadsAnExecutableAndSetsItsRegistersInOrder) {
  box.write("a.exe", executable("body"));
  EXPECT_EQ(script("local load a.exe \nlocal quit\n"), 0);
  EXPECT_THAT(machine.sent, EndsWith("\rsr epc 80010010\r\rsr gp 80018000\r\rsr sp 801ffff0\r\r"));
  EXPECT_THAT(machine.shown(),
              EndsWith("a.exe  address:80010000-80010003 size:000004  000004:    0sec." +
                       std::string(16, '\b') + "\r\n  PC=80010010, GP=80018000, SP=801ffff0\r\n"));
}

TEST_F(Hostterm, LoadsCpeBlocksInAddressOrderFromEvenStarts) {
  const std::string big = noise(40000);
  box.write("old", "........");
  // 0x90 is set twice, to 1 and then by a three-byte value to 0x561234; the later one wins and
  // comes out as epc.
  box.write("a.cpe", "CPE\x01\x08\x01" + cpeBlock(0x1003, big) + "\x09\xFF" +
                         cpeBlock(0x1000, "abc") + cpeBlock(0x21, "") + cpeBlock(0x25, "z") +
                         '\x03' + le(0x90, 2) + le(1) + '\x06' + le(0x90, 2) + le(0x561234, 3) +
                         '\x04' + le(0x91, 2) + le(7, 2) + zeros(1) + "\x01");
  EXPECT_EQ(script("local ld old 20\nlocal lds -v a.cpe\nlocal quit\n"), 0);
  // The block for 0x1003 is sent from the even address 0x1002 with one byte more: 40001 bytes, or
  // 9c41, ending at ac42. That extra byte falls on the c of the block before, which has to
  // survive.
  EXPECT_EQ(memory(0x1000, 40004), "abc" + big + zeros(1));
  // Here the extra byte falls on 0x24, which no block fills, so a zero replaces the dot. The empty
  // block at 0x21 changes nothing.
  EXPECT_EQ(memory(0x20, 8), "...." + zeros(1) + "z..");
  EXPECT_THAT(machine.sent, EndsWith("\rsr epc 561234\r\rsr sp 801ffff0\r\r"));
  for (const char* text : {"CPE!\nThere are 4 blocks in 'a.cpe'.",
                           "a.cpe  address!00001002-0000ac42 size:009c41  CPE:rdsize=16384\n",
                           "FINISH CPE\n  PC=00561234, SP=801ffff0\r\n"}) {
    EXPECT_THAT(machine.shown(), HasSubstr(text));
  }
}

TEST_F(Hostterm, RefusesDamagedProgramsAndLeavesBinaryMode) {
  const auto cut = [](const std::string& file) { return file.substr(0, file.size() - 1); };
  std::string crowded = "CPE\x01";
  for (int i = 0; i < 4386; ++i) crowded += cpeBlock(0, "");
  const std::pair<std::string, const char*> cases[] = {
      {cut(executable("body")), "shorter than its headers say"},
      {"QR-V EXE", "\"bad\" header read error\n"},
      {cut("CPE\x01" + cpeBlock(0, "data")), "shorter than its headers say"},
      {"CPE\x01\x03\x90" + zeros(3), "shorter than its headers say"},
      {crowded, "Too many part in \"bad\", count=4386"},
      {cut(coff()), "shorter than its headers say"},
      {coff().substr(0, 19), "file header can not read"},
      {coff().replace(16, 1, "x"), "headers inconsistent"},
      {coff().replace(18, 1, "\x01"), "not executable"},
      {coff().substr(0, 235), "section headers can not read"},
      {"S0030\n", " \"bad\" unknown format\a"},
      {"Something else", " \"bad\" unknown format\a"},
  };
  for (const auto& [file, message] : cases) {
    reset();
    box.write("bad", file);
    EXPECT_EQ(script("local load -s bad\nlocal quit\n"), 1);
    EXPECT_THAT(machine.shown(), HasSubstr(message));
    // An unknown kind is refused before anything goes out. The other files are recognised, so bwr
    // has already been sent when the damage is found, and the second CR must still follow to leave
    // binary mode.
    EXPECT_EQ(machine.sent, std::string(message).ends_with('\a') ? "" : "bwr\r\r") << message;
  }
}

TEST_F(Hostterm, TimesOutOnABoardThatFallsSilent) {
  box.write("a.s", "S1040010AA41\nS1040011AA40\nS9030000FC\n");
  box.write("a.exe", executable(""));
  const std::tuple<const char*, int, const char*> cases[] = {
      {"load a.exe", 0, "\n\rBINARY WRITE:timeout !\n\r"},
      {"mdump out 0 1", 0, "\n\rBINARY READ:timeout !\n\r"},
      {"load a.exe", 13, "\n\rBINARY TRANSFER QUIT:timeout !\n\r"},
      {"load a.s", 20, "\n\rxfersfmt:timeout !\n\r \"a.s\" 2 sent\n\r send abort\n\r"},
  };
  for (const auto& [command, heard, message] : cases) {
    reset({.silentAfter = heard});
    EXPECT_EQ(script(dos::format("local %s\nlocal quit\n", command)), 1);
    EXPECT_THAT(machine.shown(), HasSubstr(message));
    EXPECT_THAT(machine.sent, EndsWith("\x03")) << command;
  }

  reset({.silentAfter = 14});
  // A history file left by the runs above would make the last check fail whatever this run does.
  std::filesystem::remove("hostterm.his");
  EXPECT_EQ(type(f4 + "a.exe\r"), 1);
  EXPECT_THAT(machine.shown(), EndsWith("TKBX5100 not ready!\n"));
  EXPECT_FALSE(box.exists("hostterm.his"));
}

TEST_F(Hostterm, PokesTwentyFilesAtMostAndDumpsWholePieces) {
  box.write("x", "x");
  std::string pairs;
  for (int i = 0; i < 21; ++i) pairs += dos::format(" x %x", i);
  EXPECT_EQ(script("local mpoke" + pairs + "\nlocal mdump out 0 5000\nlocal mdump none 0 0\n" +
                   "local quit\n"),
            0);
  // The addresses run from 0 to 14 hex, so 20 bytes of x show that the 21st file was left out. The
  // board is read in pieces of 0x4000, the second one too, and the file is then cut to the 0x5000
  // asked for.
  EXPECT_EQ(box.read("out"), std::string(20, 'x') + zeros(0x5000 - 20));
  EXPECT_EQ(box.read("none"), "");
  EXPECT_THAT(machine.sent, HasSubstr(dos::asText(hex("01 00004000 00004000 02 59"))));
  // A size of 0 still enters and leaves binary mode but asks for no piece, so no Y follows the
  // last brd.
  EXPECT_THAT(machine.sent, EndsWith("Y\r\rbrd\r\r\r"));
  EXPECT_THAT(machine.shown(), HasSubstr("MDUMP out 4000 4000/5000\n0(sec)\n"));
  EXPECT_THAT(machine.shown(), Not(HasSubstr("address:00000014")));
}

}  // namespace

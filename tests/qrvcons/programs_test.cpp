// The real programs, on pseudo-terminals.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <csignal>
#include <mutex>
#include <thread>

#include "standin/monitor/monitor.h"
#include "standin/monitor/pseudo_terminal.h"
#include "tests/qrvcons/samples.h"
#include "tests/support/sandbox.h"

namespace {

using namespace test;
using namespace std::chrono_literals;
using monitor::Monitor;
using testing::EndsWith;
using testing::HasSubstr;

/// The settings of a terminal device.
struct Settings {
  // The settings belong to the device and not to one handle, so this second opening sees what a
  // program under test changes. O_NOCTTY keeps the device from becoming the controlling terminal
  // of the tests.
  explicit Settings(const std::string& path) : device(::open(path.c_str(), O_RDWR | O_NOCTTY)) {}

  [[nodiscard]] termios get() const {
    termios settings{};
    ::tcgetattr(device.get(), &settings);
    return settings;
  }
  [[nodiscard]] bool cooked() const { return (get().c_lflag & ICANON) != 0; }
  [[nodiscard]] speed_t speed() const {
    const termios settings = get();
    return ::cfgetospeed(&settings);
  }
  void cook() const {
    termios settings = get();
    settings.c_lflag |= ICANON;
    ::tcsetattr(device.get(), TCSANOW, &settings);
  }

  dos::Descriptor device;
};

/// A monitor on a thread of its own, and a terminal for the user.
struct Programs : testing::Test {
  // Line mode is the known state at the start. Later checks of cooked() rely on it: a terminal
  // that began raw would fail them whatever the program did.
  Programs() { Settings(terminal.path()).cook(); }

  void serve(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      // The read is limited to 10 ms and holds no lock, so a stop request is seen soon and the
      // test's own thread gets at board and heard in between.
      const std::string bytes = line.read(10ms);
      const std::scoped_lock lock(mutex);
      heard += bytes;
      line.write(board.answer(bytes));
    }
  }

  // heard is left alone, so the bytes of earlier runs still stand in it after a reset.
  void reset(monitor::Faults faults) {
    const std::scoped_lock lock(mutex);
    board = Monitor(faults);
  }

  std::string memory(std::uint32_t address, std::size_t size) {
    const std::scoped_lock lock(mutex);
    return std::string(dos::asText(board.memory(address, size)));
  }

  bool hears(const std::string& text) {
    return eventually([&] {
      // Locked anew for each try: held across the whole wait, the lock would keep serve() from
      // adding the bytes that are waited for.
      const std::scoped_lock lock(mutex);
      return heard.ends_with(text);
    });
  }

  /// Types, and waits for a text on the screen.
  bool answers(const std::string& keys, std::string_view text) {
    // Old output is dropped, so the text has to be read after this point; empty keys just wait for
    // it. What was read stays in screen, but it may stop right behind the text, so a test that
    // needs the rest reads on.
    screen.clear();
    terminal.write(keys);
    return eventually([&] { return (screen += terminal.read(1ms)).find(text) != screen.npos; });
  }

  Launch wired(Launch launch = {}) {
    launch.environment["QRV_SERIAL"] = line.path();
    return launch;
  }

  Sandbox box;
  monitor::PseudoTerminal line;
  monitor::PseudoTerminal terminal;
  std::string screen;
  std::mutex mutex;
  Monitor board;
  std::string heard;
  // Must stay the last member: it runs at once and uses line, mutex, board and heard, which have
  // to exist by then. Members are destroyed in reverse order, so its destructor asks for the stop
  // and joins before these go away.
  std::jthread thread{[this](const std::stop_token& stop) { serve(stop); }};
};

TEST_F(Programs, LoadAllFourKindsOfFile) {
  const std::string body = noise(20000);
  box.write("raw", body);
  box.shell("srec_cat raw -binary -offset 0x80040000 -execution-start-address 0x80040008 -o a.s");
  box.write("a.exe", executable(body, 0x80100000));
  box.write("a.cpe",
            "CPE\x01" + cpeBlock(0x80020000, body) + '\x03' + le(0x90, 2) + le(0x80020004));
  box.write("a.out", coff());
  // sr makes the board print its registers into the log that go has opened, and wait-prompt holds
  // back the quit until they have come.
  box.write("show", "sr\nlocal wait-prompt\nlocal\n");

  // A.EXE names the file written as a.exe, so letter case must not matter. In a.out the 4 bytes of
  // code and 0xFFC zeros make 0x1000, so "sd" is expected at 80031000.
  const std::tuple<std::string, std::uint32_t, std::string, const char*> cases[] = {
      {"a.s", 0x80040000, body, "epc=80040008\r\ngp=00000000\r\nsp=00000000"},
      {"A.EXE", 0x80010000, body, "epc=80010010\r\ngp=80018000\r\nsp=80100100"},
      {"a.cpe", 0x80020000, body, "epc=80020004\r\ngp=00000000\r\nsp=801ffff0"},
      {"a.out", 0x80030000, "CODE" + zeros(0xFFC) + "sd" + zeros(0x1002),
       "epc=80030004\r\ngp=80038000\r\nsp=801ffff0"},
  };
  for (const auto& [name, address, bytes, registers] : cases) {
    // A fresh board for each file: neither memory nor registers can come from the file before. The
    // spoilt blocks force repeats on the way.
    reset({.spoilEvery = 3});
    box.write("go",
              "local load " + name + "\nlocal log " + name + ".log\nlocal auto show\nlocal quit");
    const Outcome outcome = box.run({"hostterm", "go"}, wired());
    EXPECT_EQ(outcome.status, 0) << outcome;
    EXPECT_TRUE(memory(address, bytes.size()) == bytes) << name;
    EXPECT_THAT(box.text(name + ".log"), HasSubstr(registers));
  }
}

TEST_F(Programs, CarryMemoryThroughBoardsimAndItsSpoiltBlocks) {
  Process boardsim = box.start({"boardsim", "-e3"});
  ASSERT_TRUE(eventually([&] { return boardsim.out().ends_with('\n'); }));
  // boardsim prints the path of its device as a line, so the LF is cut off. The ESC waits on a
  // standard input that is no terminal, and the tools must end with 0 all the same; typed on a
  // terminal, it ends mpoke with 1.
  const Launch launch{
      .environment{{"QRV_SERIAL", boardsim.out().substr(0, boardsim.out().size() - 1)}},
      .input = "\033"};
  box.write("my data", noise(70001));

  EXPECT_EQ(box.run({"boardwake", "-B14400"}, launch).status, 0);
  EXPECT_EQ(box.run({"mpoke", "-nmy data", "-a80010001"}, launch).status, 0);
  // 11171 hex is 70001, the length of the file. Length and address are both odd, so the ends do
  // not fall on even addresses or whole blocks.
  EXPECT_EQ(box.run({"mdump", "-nmy copy", "-a80010001", "-s11171"}, launch).status, 0);
  EXPECT_TRUE(box.read("my copy") == box.read("my data"));
  EXPECT_EQ(box.run({"boardsim", "-x"}).status, 1);
}

TEST_F(Programs, OneShotToolsFailWithAReason) {
  const std::pair<Command, const char*> beforeSending[] = {
      {{"mdump", "-nout", "-a0"}, "mdump -n<filename> -a<address hex> -s<size hex>\n"},
      {{"mdump", "-nout", "-a0", "-s1g"}, "-s<size hex>\n"},
      {{"mpoke", "-a0"}, "mpoke -n<filename> -a<address hex>\n"},
      {{"mdump", "-nno/out", "-a0", "-s1"}, "no/out: No such file or directory\n"},
  };
  for (const auto& [command, message] : beforeSending) {
    const Outcome outcome = box.run(command, wired());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.out + outcome.err, EndsWith(message));
  }

  Outcome outcome = box.run({"mpoke", "-nnone", "-a0"}, wired());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.out, EndsWith("mpoke [none]\nCan't open \"none\"\n\r"));
  // Waiting first lets the serving thread catch up. heard holds everything since the test began,
  // so the exact match below also shows that the four refused commands sent nothing.
  ASSERT_TRUE(hears("\rbwr\r\r"));
  EXPECT_EQ(heard, "\rbwr\r\r");

  // The dump is 0x10000 bytes and the disk takes 100, so the writing fails part way; the CRs that
  // leave binary mode still have to go out.
  outcome = box.run({"mdump", "-nout", "-a0", "-s10000"}, wired({.diskSpace = 100}));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "out: File too large\n");
  EXPECT_TRUE(hears("Y\r\r"));

  // Before the prompt, and before binary mode: an earlier file stays, and no new one is left.
  box.write("out", "earlier");
  const std::tuple<int, const char*, const char*> silences[] = {
      {0, "-nnew", "TKBX5100 not ready!\n"},
      {1, "-nout", "BINARY READ:timeout !\n\r"},
  };
  for (const auto& [silentAfter, name, message] : silences) {
    reset({.silentAfter = silentAfter});
    outcome = box.run({"mdump", name, "-a0", "-s1"}, wired());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.out, EndsWith(message));
  }
  EXPECT_EQ(box.read("out"), "earlier");
  EXPECT_FALSE(box.exists("new"));
  EXPECT_THAT(box.files(), testing::Not(testing::Contains(testing::HasSubstr(".tmp"))));

  box.shell("mkfifo fifo");
  reset({});
  outcome = box.run({"mpoke", "-nfifo", "-a0"}, wired());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "fifo: Not a regular file, so its size is unknown\n");
}

TEST_F(Programs, NameTheDeviceThatIsMissingOrGoesAway) {
  Outcome outcome = box.run({"boardwake"}, {.environment{{"QRV_SERIAL", "nowhere"}}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "nowhere: No such file or directory (QRV_SERIAL names the serial device)\n");

  std::optional<monitor::PseudoTerminal> adapter(std::in_place);
  const std::string path = adapter->path();
  Process hostterm = box.start({"hostterm"}, {.environment{{"QRV_SERIAL", path}}, .input = "x"});
  // Once the x has come through, hostterm has the line open, so destroying the adapter is the loss
  // of a device in use.
  ASSERT_TRUE(eventually([&] { return adapter->read(1ms) == "x"; }));
  adapter.reset();
  outcome = hostterm.wait();
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, testing::StartsWith(path + ": "));

  // On the user's terminal, the line does not run on from the board's prompt.
  adapter.emplace();
  Process onTerminal = box.start(
      {"hostterm"}, {.environment{{"QRV_SERIAL", adapter->path()}}, .terminal = terminal.path()});
  terminal.write("x");
  ASSERT_TRUE(eventually([&] { return adapter->read(1ms) == "x"; }));
  adapter->write("  \r>>");
  ASSERT_TRUE(answers("", ">>"));
  adapter.reset();
  EXPECT_EQ(onTerminal.wait().status, 1);
  screen += terminal.read(100ms);
  EXPECT_THAT(screen, testing::ContainsRegex(">>\r*\n/dev/pts/[0-9]+: "));
}

TEST_F(Programs, HosttermLosesNoOutputWhileItIsBusyAndReportsALostLog) {
  monitor::PseudoTerminal chatty;
  std::string flood;
  // This makes 108890 bytes, far more than the 9000 that the log may take. The log fails and the
  // run ends with 1, but the whole flood must still reach the screen.
  for (int i = 0; i < 20000; ++i) flood += std::to_string(i) + ' ';
  box.write("go", "local log log\nlocal pause ready\nlocal wait-prompt\nlocal quit\n");
  Process hostterm = box.start({"hostterm", "go"}, {.environment{{"QRV_SERIAL", chatty.path()}},
                                                    .terminal = terminal.path(),
                                                    .diskSpace = 9000});
  ASSERT_TRUE(answers("", "ready "));
  chatty.write(flood + "  \r>>");
  for (int i = 0; i < 20; ++i) chatty.read(5ms);

  terminal.write(" ");
  ASSERT_TRUE(eventually([&] {
    chatty.read(0ms);
    return (screen += terminal.read(0ms)).find(">>") != screen.npos;
  }));
  EXPECT_EQ(hostterm.wait().status, 1);
  const std::string message = "log: File too large\n";
  // The report can land in the middle of the flood, so it is cut out before the flood is looked
  // for in one piece.
  const std::size_t at = (screen += terminal.read(0ms)).find(message);
  ASSERT_NE(at, screen.npos);
  EXPECT_NE(screen.erase(at, message.size()).find(flood), screen.npos);
}

TEST_F(Programs, HosttermRunsAScriptWithStandardInputClosed) {
  box.write("go", "local pause\nlocal quit\n");
  // <&- closes the input, and exec puts hostterm in the shell's place, so the status is its own.
  // With no key to wait for, the pause has to pass.
  EXPECT_EQ(box.run({"sh", "-c", "exec hostterm go <&-"}, wired()).status, 0);
}

TEST_F(Programs, HosttermEndsWithAFailureWhenANamedScriptIsMissing) {
  // This script would end the run with 0, so the 1 comes from the second name.
  box.write("go", "local quit\n");
  const test::Outcome outcome = box.run({"hostterm", "go", "gone"}, wired());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.out, HasSubstr("\"gone\" not found"));
}

TEST_F(Programs, HosttermIsDrivenFromATerminal) {
  // As long as a line can be, so that a lost last character would name another file.
  const std::string during = "during" + std::string(46, '_') + "1";
  const std::string recalled = "stty -a > " + during;
  ASSERT_EQ(recalled.size(), 63);
  box.write("hostterm.his", recalled + "\r\n");
  box.write("data", "1234");
  Process hostterm = box.start({"hostterm", "-B115200"}, wired({.terminal = terminal.path()}));
  ASSERT_TRUE(answers("", "BAUDRATE = 115200"));
  EXPECT_EQ(Settings(line.path()).speed(), B115200);

  ASSERT_TRUE(answers("\xC3\xA9\033[24~a\x7f\x03", ">>"));
  // DEL reaches the board as \b, and Ctrl C as a plain byte instead of ending the program.
  EXPECT_TRUE(hears("a\b\x03"));
  ASSERT_TRUE(answers(f9, "\033[2 q"));
  // \001 goes to the start of the line and \004 one to the right, so the a lands behind the d:
  // "dta 10" becomes "data 10", the file data for address 0x10.
  ASSERT_TRUE(answers(f4 + "dta 10\001\004a\r", ">>"));
  EXPECT_THAT(screen, HasSubstr("\033[4 q"));
  EXPECT_EQ(memory(0x10, 4), "1234");

  // The first up gives "data 10", the second the stty line from the history file. The blank in "
  // icanon" matters: "-icanon" would mean that the command ran on a terminal still raw.
  ASSERT_TRUE(answers(f2 + up + up + "\r", "\033[4 q"));
  EXPECT_THAT(box.read(during), HasSubstr(" icanon"));
  ASSERT_TRUE(answers(f10 + f2, "\033[0 q"));
  EXPECT_EQ(hostterm.wait().status, 0);
  // A line used again moves to the end, so the recalled one stands once, behind the newer "data
  // 10".
  EXPECT_EQ(box.text("hostterm.his"), "data 10\n" + recalled + "\n");
}

TEST_F(Programs, AWaitForAPipeEndsOnEverySignalWithTerminalAndLineBack) {
  box.shell("mkfifo pipe");
  const std::pair<Command, const char*> waits[] = {
      {{"hostterm", "pipe"}, ""},  // the start script
      {{"hostterm", "go"}, "local load pipe\n"},
      {{"hostterm", "go"}, "local auto pipe\n"},
      {{"hostterm", "go"}, "local log pipe\n"},  // it exists, so it is written behind
      {{"mdump", "-npipe", "-a0", "-s1"}, ""},
  };
  const Settings keyboard(terminal.path());
  const Settings wire(line.path());
  const speed_t speed = wire.speed();
  for (const auto& [command, script] : waits) {
    box.write("go", script);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      Process program = box.start(command, wired({.terminal = terminal.path()}));
      // The change to 9600 tells that the program has taken the line. That works as long as the
      // speed from before is another one; if it were 9600 too, the wait would be over before the
      // program had started.
      ASSERT_TRUE(eventually([&] { return wire.speed() == B9600; }));
      program.signal(signal);
      EXPECT_EQ(program.wait().status, -signal) << command.back() << ' ' << script;
      EXPECT_TRUE(keyboard.cooked());
      EXPECT_EQ(wire.speed(), speed);
    }
  }

  Process hostterm = box.start({"hostterm", "pipe"}, wired({.terminal = terminal.path()}));
  ASSERT_TRUE(eventually([&] { return wire.speed() == B9600; }));
  ASSERT_TRUE(answers("\033", "Terminate by user!"));
  EXPECT_EQ(hostterm.wait().status, 1);
}

TEST_F(Programs, ScriptsAndSRecordsComeThroughAPipe) {
  const std::string body = noise(3000);
  box.write("raw", body);
  box.shell("srec_cat raw -binary -offset 0x80040000 -o a.s && mkfifo script records");
  // The kind is told by bytes that come in several reads, and a stream has no length to show.
  const std::jthread writer([&] {
    // Opening a pipe waits for its other end, so this runs on a thread beside the program. dd
    // hands over one byte and then three, with pauses between, so the beginning of the file cannot
    // be had in one read.
    box.shell(
        "printf '%s\\n' 'local load records' 'local quit' >script; { dd bs=1 count=1; sleep 0.2;"
        " dd bs=1 count=3; sleep 0.2; cat; } 2>/dev/null <a.s >records");
  });
  const Outcome outcome = box.run({"hostterm", "script"}, wired());
  EXPECT_EQ(outcome.status, 0) << outcome;
  EXPECT_TRUE(memory(0x80040000, body.size()) == body);
  EXPECT_THAT(outcome.out, HasSubstr("\r32 line\r64 line\r\r96 lines,"));
}

TEST_F(Programs, AProgramThatNeedsItsSizeIsRefusedFromAPipeBeforeBinaryMode) {
  box.shell("mkfifo records");
  box.write("go", "local load records\nlocal quit\n");
  const std::jthread writer([&] { box.write("records", "CPE\x01" + zeros(40)); });
  const Outcome outcome = box.run({"hostterm", "go"}, wired());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "records: Not a regular file, so its size is unknown\n");
  const std::scoped_lock lock(mutex);
  EXPECT_THAT(heard, testing::Not(HasSubstr("bwr")));
}

TEST_F(Programs, AStandardOutputThatTakesNothingEndsOnEverySignalWithTheTerminalBack) {
  std::string echoes;
  // 3000 echoes of 40 characters are at least 120000 bytes, which cannot fit in a pipe of 65536.
  for (int i = 0; i < 3000; ++i) echoes += "local echo " + std::string(40, 'e') + '\n';
  box.write("many", echoes);
  box.shell("mkfifo full");
  const Settings keyboard(terminal.path());
  // The script's text comes in large writes; mdump's lines come one by one, and fill one page soon,
  // even under the sanitizers.
  const std::pair<const char*, int> programs[] = {
      {"exec hostterm many >full", 65536},
      {"exec mdump -n/dev/null -a80000000 -s7fffffff >full", 4096},
  };
  for (const auto& [command, pipeSize] : programs) {
    // Opened here and never read: the pipe stays full for as long as the program runs.
    const dos::Descriptor reader(::open(box.path("full").c_str(), O_RDONLY | O_NONBLOCK));
    ::fcntl(reader.get(), F_SETPIPE_SZ, pipeSize);
    const auto held = [&] {
      int count = 0;
      ::ioctl(reader.get(), FIONREAD, &count);
      return count;
    };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      // The pipe is empty here, since the end of the turn before reads it dry. A leftover would
      // pass for the output of the new program and end the wait below too early.
      Process program = box.start({"sh", "-c", command}, wired({.terminal = terminal.path()}));
      ASSERT_TRUE(eventually([&] {  // half full at least, and no longer filling
        const int before = held();
        if (before < pipeSize / 2) return false;
        std::this_thread::sleep_for(200ms);
        return held() == before;
      }));
      program.signal(signal);
      EXPECT_EQ(program.wait().status, -signal) << command;
      EXPECT_TRUE(keyboard.cooked()) << command;
      while (::read(reader.get(), echoes.data(), echoes.size()) > 0) continue;
    }
  }
}

TEST_F(Programs, AStoppedBoardHoldsNoWayOut) {
  // Far beyond the way out, which takes a second or two; the old waits took minutes at this rate.
  constexpr auto soon = 10s;
  const Settings keyboard(terminal.path());
  for (const bool byKeys : {false, true}) {
    monitor::PseudoTerminal stopped;  // never read
    Process hostterm =
        box.start({"hostterm", "-B300"},
                  {.environment{{"QRV_SERIAL", stopped.path()}}, .terminal = terminal.path()});
    ASSERT_TRUE(answers("", "BAUDRATE = 300"));
    ASSERT_TRUE(answers(std::string(200000, 'x'), "[TKBX5100 not ready!]"));
    // A key more, which the queue holds on the way out.
    terminal.write(byKeys ? "x" + f10 + f2 : "x");
    // Started after the queue has filled, so the limit applies to the way out alone.
    const auto start = std::chrono::steady_clock::now();
    if (!byKeys) hostterm.signal(SIGTERM);
    // Ended by keys, the program gets to report the time-out and returns 1; ended by the signal,
    // it must show that signal as the cause.
    EXPECT_EQ(hostterm.wait().status, byKeys ? 1 : -SIGTERM);
    EXPECT_LT(std::chrono::steady_clock::now() - start, soon);
    EXPECT_TRUE(keyboard.cooked());
    if (!byKeys) continue;
    screen += terminal.read(100ms);
    EXPECT_THAT(screen, testing::ContainsRegex("not ready!\\].*\n\r?" + stopped.path() +
                                               ": Connection timed out \\(QRV_SERIAL"));
  }
}

TEST_F(Programs, PutTerminalAndLineBackOnEveryWayOut) {
  const Command mpoke{"mpoke", "-ndata", "-a0"};
  const struct {
    Command command;
    const char* keys;
    int signal;
    int status;
  } ways[] = {
      {{"hostterm"}, "\033", 0, 1},        {{"hostterm"}, "", SIGTERM, -SIGTERM},
      {{"hostterm"}, "", SIGHUP, -SIGHUP}, {mpoke, "\033", 0, 1},
      {mpoke, "\x03", 0, -SIGINT},
  };
  box.write("data", "1234");
  const Settings keyboard(terminal.path());
  const Settings wire(line.path());
  const speed_t speed = wire.speed();
  for (const auto& [command, keys, signal, status] : ways) {
    reset({.silentAfter = 5});  // in the middle of a transfer, which has no time-out
    Process program = box.start(command, wired({.terminal = terminal.path()}));
    ASSERT_TRUE(answers("", command == mpoke ? "size:" : "BAUDRATE"));
    EXPECT_FALSE(keyboard.cooked());
    EXPECT_EQ(wire.speed(), B9600);

    // Both are sent in each turn: an empty string types nothing, and signal number 0 delivers
    // none, by the rule of kill().
    terminal.write(keys);
    program.signal(signal);
    EXPECT_EQ(program.wait().status, status);
    EXPECT_TRUE(keyboard.cooked());
    EXPECT_EQ(wire.speed(), speed);
    if (command != mpoke) continue;
    // The block is sent to its end before the program leaves: "1234" and 2044 zeros make 2048
    // bytes, and 31 + 32 + 33 + 34 in hex is CA, the sum behind them.
    ASSERT_TRUE(hears(zeros(2044) + "\xCA"));
    const std::scoped_lock lock(mutex);
    // The next mpoke turn waits for the same bytes, so those of this one have to go.
    heard.clear();
  }
}

}  // namespace

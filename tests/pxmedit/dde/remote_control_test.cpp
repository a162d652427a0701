// The application under the commands of other programs, and of its own second start.
#include <gmock/gmock.h>

#include <QPlainTextEdit>
#include <QTest>

#include <csignal>
#include <fstream>
#include <limits>

#include "platform/dos/format.h"
#include "platform/dos/path.h"
#include "pxmedit/app.h"
#include "pxmedit/resource.h"
#include "pxmedit/view.h"
#include "tests/support/display.h"
#include "tests/support/windows.h"

namespace {

using namespace classlib;
using namespace pxmedit;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Mode 2 followed by a block of 14 bytes: 12 of length, position and size, then one 16-bit unit.
// The block lies at (640, 0), since 8002 is 0x280 in little-endian order, and measures 1 by 1.
const dos::Bytes texture = test::hex("10000000 02000000 0e000000 8002 0000 0100 0100 1f00");

// The application lives in this very process, so it can answer a client only while its events are
// handled. Settling before each check does that; a plain wait would block both sides until it gave
// up.
bool handlingEventsUntil(const std::function<bool()>& condition) {
  return test::eventually([&] {
    test::settle();
    return condition();
  });
}

class RemoteControlTest : public test::WindowTest {
 protected:
  // Boxes from the start are taken away here, so a test's own takeMessages() sees only what its
  // commands caused.
  RemoteControlTest() {
    for (const char* name : {"a.pxm", "b.pxm", "c d.pxm"}) sandbox.write(name, texture);
    app.InitInstance();
    takeMessages();
  }

  /// Starts an outside client with lines to execute.
  test::Process send(const std::vector<std::string>& texts) {
    // The connect line gets an answer line of its own, ahead of one line for each execute.
    std::string input = "connect control\n";
    for (const std::string& text : texts) input += "execute " + text + '\n';
    // With -t 90 socat stays for up to 90 s after its input has ended. By default it would leave
    // after half a second and lose answers that come later.
    return sandbox.start({"socat", "-t", "90", "-", "UNIX-CONNECT:quorvex/pxmedit"},
                         {.input = input});
  }

  /// The answer to the last text. A further, empty one waits for what was posted.
  std::string execute(std::vector<std::string> texts) {
    texts.emplace_back();
    test::Process client = send(texts);
    // The size already includes the empty text: one command makes two texts and, with the answer
    // to connect, three lines.
    EXPECT_TRUE(handlingEventsUntil(
        [&] { return std::ranges::count(client.out(), '\n') == std::ssize(texts) + 1; }));
    // The output ends in the wanted answer and then "no" for the empty text. Those are six
    // characters with their line ends, so the two letters at size - 6 are the answer. This relies
    // on both answers having two letters.
    return client.out().substr(client.out().size() - std::string_view("ok\nno\n").size(), 2);
  }

  /// The documents' names, with "_" behind a minimised one.
  std::string windows() {
    std::string names;
    for (const CMDIChildWnd* child : app.GetMainWnd()->GetChildren()) {
      names += dos::withoutExtension(dos::pathBase(child->GetDocument().GetPathName()));
      names += child->isMinimized() ? "_;" : ";";
    }
    return names;
  }

  CPxmeditApp app;
};

TEST_F(RemoteControlTest, EveryCommandWorksFromOutside) {
  // A hard link gives b.pxm a second name, so restore(link.pxm) has to find the window by the file
  // and not by its spelling.
  sandbox.shell("ln b.pxm link.pxm");
  // Each step starts from the windows that the one before it left, so their order matters. In the
  // second, "missing" fails but the answer is still ok, as the others open. In the seventh, b.pxm
  // is named twice in two spellings and closes once, and restore() without a name brings back "c
  // d".
  const struct {
    std::vector<std::string> texts;
    std::string answer;
    std::string windows;
  } steps[] = {
      {{"[close()]"}, "no", ""},
      {{R"([open(a.pxm missing b.pxm, "c d.pxm")])"}, "ok", "a;b;c d;"},
      {{"[iconic()]"}, "ok", "a_;b_;c d_;"},
      {{"[restore(link.pxm)]"}, "ok", "a_;b;c d_;"},
      {{"[activate(A.PXM)]"}, "ok", "a;b;c d_;"},
      {{"[close(missing)]"}, "no", "a;b;c d_;"},
      {{R"([close(.\b.pxm b.pxm)][restore()])"}, "ok", "a;c d;"},
      {{"[close()]", "[open(a.pxm)]"}, "ok", "a;"},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(execute(step.texts), step.answer) << step.texts.front();
    EXPECT_EQ(windows(), step.windows) << step.texts.front();
  }
  // The failed open showed a box, while close(missing) merely answered no. Hence one message and
  // not two.
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("missing")));

  // The handler has to be set before the command, because the dialog opens while execute() is
  // still waiting.
  onDialog([](QDialog& dialog) { EXPECT_EQ(dialog.windowTitle(), "PXM layout"); });
  EXPECT_EQ(execute({"[pxmpos()]"}), "ok");
}

TEST_F(RemoteControlTest, ADocumentInUseClosesOnlyAfterwards) {
  app.OpenDocumentFile("a.pxm");
  onDialog([&](QDialog& dialog) {
    EXPECT_EQ(execute({"[close()]", "[open(b.pxm)]"}), "ok");
    // Closing was answered with ok, yet a.pxm keeps its window as long as the dialog works on it.
    // Opening b.pxm is not held up.
    EXPECT_EQ(windows(), "a;b;");
    test::click(dialog, IDOK);
    // Progress begins before the dialog has gone, so there is no idle moment between them in which
    // the postponed close could run.
    app.ShowProgress();  // as when a file dialog ends and the conversion begins
  });
  app.GetMainWnd()->SendCommand(ID_PXM_LAYOUT);

  const test::Process client = send({R"([open("c d.pxm")])"});
  // Nothing is supposed to happen here, so there is no condition to wait for. The pause gives a
  // wrong early close or open time to show itself.
  QTest::qWait(500);
  EXPECT_EQ(windows(), "a;b;");
  app.HideProgress();
  // Ending the progress lets both postponed commands through: a.pxm closes and "c d.pxm" opens.
  EXPECT_TRUE(handlingEventsUntil([&] { return windows() == "b;c d;"; }));
}

TEST_F(RemoteControlTest, WhatFailsInOneTextIsShownInOneBoxAfterTheAnswer) {
  std::string names;
  // None of these thousand files exists, so each name adds one line to the box.
  for (int number = 0; number < 1000; ++number) names += dos::format(" m%d.pxm", number);
  onDialog([&](QDialog& dialog) {
    const auto* list = dialog.findChild<QPlainTextEdit*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->blockCount(), 1000);
    EXPECT_THAT(list->toPlainText().toStdString(),
                AllOf(HasSubstr(sandbox.path("m0.pxm") + ": No such file"),
                      HasSubstr(sandbox.path("m999.pxm") + ": No such file")));
    test::press(dialog, "Return");
    EXPECT_FALSE(dialog.isVisible());
  });
  // The good name comes last, so it opens only if the thousand failures before it do not end the
  // command.
  EXPECT_EQ(execute({"[open(" + names + " a.pxm)]"}), "ok");
  EXPECT_EQ(windows(), "a;");
  EXPECT_THAT(takeMessages(), testing::IsEmpty());
}

/// Whether a program has ended, without waiting for it.
bool hasEnded(const test::Process& program) {
  // The second field is the program's name in parentheses, which may hold blanks, so everything up
  // to ")" is skipped and the next word is the state: "12 (pxmedit) Z" gives Z. An ended child
  // stays in state Z until its parent waits for it. After wait() the file is gone, the state stays
  // empty and the result is false.
  std::ifstream stat("/proc/" + std::to_string(program.id()) + "/stat");
  std::string state;
  stat.ignore(std::numeric_limits<std::streamsize>::max(), ')') >> state;
  return state == "Z";
}

TEST(SecondStart, HandsItsFilesToTheOneInstanceThatRuns) {
  const test::Sandbox sandbox;
  // Quotes, brackets, parentheses and the comma also belong to the command syntax, and %41 would
  // turn into "A" if anything decoded it. The name must survive the hand-over unchanged.
  const std::string name = "my \"best\" (1), [x] 100%41.pxm";
  sandbox.write("far/" + name, texture);
  const test::Display display(sandbox);
  {
    test::Process crashed = display.start({"pxmedit"});
    display.waitFor("PXM utility");
    // SIGKILL leaves the program no chance to remove its socket, so the two starts below meet what
    // a crash leaves behind.
    crashed.signal(SIGKILL);
    crashed.wait();
    display.waitUntilGone("PXM utility");
  }

  // Whichever of the two loses hands its file to the other, which still shows its greeting.
  test::Process first = display.start({"pxmedit", "far/" + name});
  test::Process second = display.start({"pxmedit", "far/" + name});
  ASSERT_TRUE(test::eventually([&] { return hasEnded(first) || hasEnded(second); }));
  test::Process& loser = hasEnded(first) ? first : second;
  // Comparing addresses tells which of the two variables the reference stands for.
  test::Process& winner = &loser == &first ? second : first;
  EXPECT_EQ(loser.wait().status, 0);
  display.press("PXM utility", {"Return"});
  display.waitFor("PXM utility - my .*");

  // Hundreds of files, which take a while to open, and one that fails with a box.
  test::Command many{"pxmedit"};
  for (int number = 0; number < 300; ++number) {
    many.push_back(dos::format("t%03d.pxm", number));
    sandbox.write("near/" + many.back(), texture);
  }
  many.emplace_back("missing.pxm");
  // The names are relative to "near", where the running instance was not started, so they must be
  // resolved before they are handed over. The status is 0 although one file cannot be opened.
  EXPECT_EQ(display.start(many, {.directory = "near"}).wait().status, 0);
  display.waitFor("PXM utility - t299.pxm");
  display.waitFor("PXM utility");  // the box about the missing file
  sandbox.write("far/b " + name, texture);
  // The box about the missing file is still open in the running instance, and the hand-over has to
  // succeed all the same. The Return below closes that box.
  EXPECT_EQ(display.start({"pxmedit", "b " + name}, {.directory = "far"}).wait().status, 0);
  display.press("PXM utility", {"Return"});

  display.press("PXM utility - b my .*41.pxm", {"alt+f", "x"});
  EXPECT_EQ(winner.wait().status, 0);
  // An orderly end removes the socket, unlike the kill above.
  EXPECT_FALSE(sandbox.exists("quorvex/pxmedit"));
}

TEST(SecondStart, WaitsForAnInstanceThatIsBusyForSeconds) {
  const test::Sandbox sandbox;
  // The directory has to be there first, as socat creates the socket but not the path to it.
  sandbox.shell("mkdir -m 700 quorvex");
  // It takes each conversation at once, but reads nothing for 8 s.
  test::Process busy =
      sandbox.start({"socat", "UNIX-LISTEN:quorvex/pxmedit,fork",
                     "SYSTEM:sleep 8; while read -r line; do echo \"$line\" >>heard;"
                     " case $line in connect*) echo ok control;; *) echo ok;; esac; done"});
  // Without this wait the program could start before the socket exists and become the first
  // instance itself.
  ASSERT_TRUE(test::eventually([&] { return sandbox.exists("quorvex/pxmedit"); }));

  // With XDG_RUNTIME_DIR set to the sandbox, the program looks for quorvex/pxmedit exactly where
  // socat listens.
  const test::Outcome second = sandbox.run(
      {"pxmedit", "a.pxm"},
      {.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", sandbox.path()}}});
  EXPECT_EQ(second.status, 0) << second;
  // The bare name arrives as a full path, and the file need not exist for that: nobody has written
  // a.pxm here.
  EXPECT_THAT(sandbox.read("heard"),
              AllOf(HasSubstr("connect control\n"), HasSubstr(sandbox.path("a.pxm"))));
  busy.signal(SIGTERM);
}

}  // namespace

/*
 * Checks path parsing, file lookup, buffered reading and writing, whole-file replacement and
 * program exit against real files, most often inside a sandbox directory. Where input is large or
 * random, the expected bytes come from a plain walk over single characters, so a fault at a buffer
 * edge shows up as a difference. The random tests use fixed seeds, so a failing round comes back
 * on the next run. A call that reports an error yields something false on success, so
 * EXPECT_FALSE(replaceFile(...)) means that the write worked, while a file object tests true when
 * it is open.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/dos/file_system.h"
#include "platform/dos/input_file.h"
#include "platform/dos/line_writer.h"
#include "platform/dos/output_file.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "platform/dos/text_lines.h"
#include "tests/support/sandbox.h"

namespace dos {
namespace {

TEST(Path, FindsTheExtensionInTheLastComponentOnly) {
  // A dot in a directory name starts no extension, so "../v1.2/a" gets one added and keeps v1.2.
  // "a.v2.mid" loses what follows its last dot, and "a." gets no second dot.
  const std::pair<const char*, const char*> cases[] = {
      {"./a.mid", "./a.sqn"},   {"../v1.2/a", "../v1.2/a.sqn"},
      {"a.v2.mid", "a.v2.sqn"}, {"C:v1.2\\a", "C:v1.2\\a.sqn"},
      {"a.", "a.sqn"},
  };
  for (const auto& [name, result] : cases) EXPECT_EQ(withExtension(name, "sqn"), result);
  // The colon after a single letter ends a drive prefix, but the one in "10:30.wav" is part of the
  // name.
  EXPECT_EQ(pathBase("C:car.msh"), "car.msh");
  EXPECT_EQ(pathBase("takes/10:30.wav"), "10:30.wav");
}

TEST(FileSystem, OpensTheExactNameOrTheOnlyOneOfAnotherCase) {
  const test::Sandbox box;
  // bus.msh and BUS.MSH differ in case alone, so this test needs a file system that tells case
  // apart.
  box.write("Art/Car.msh", "car");
  box.write("Art/bus.msh", "lower");
  box.write("Art/BUS.MSH", "upper");
  const auto content = [&](const char* name) {
    return std::string(asText(InputFile(box.path(name), Mode::binary).readAll()));
  };
  // The backslash is taken as a separator, and both the directory and the file are found under
  // another case.
  EXPECT_EQ(content("ART\\CAR.MSH"), "car");
  EXPECT_EQ(content("Art/BUS.MSH"), "upper");
  // Bus.msh matches neither file exactly and both when case is folded, so the open fails instead
  // of picking one.
  EXPECT_FALSE(InputFile(box.path("Art/Bus.msh"), Mode::binary));
  EXPECT_FALSE(InputFile(box.path("Art"), Mode::binary));
  EXPECT_TRUE(isDirectory(box.path("art")));
  EXPECT_FALSE(changeDir("C:\\"));
}

TEST(FileSystem, KnowsAFileByIdentity) {
  const test::Sandbox box;
  const std::string input = box.write("in", "x");
  // Makes a second name for the same inode, a symbolic link, a separate file with equal bytes, and
  // a link that leads back to the directory itself.
  box.shell("ln in hard; ln -s in soft; cp in copy; ln -s . here");
  EXPECT_TRUE(wouldReplace(box.path("hard"), input));
  // The first argument is the output and the second the input: the input IN is folded to in, and
  // the link soft leads there too.
  EXPECT_TRUE(wouldReplace(box.path("soft"), box.path("IN")));
  EXPECT_FALSE(wouldReplace(box.path("IN"), input)) << "outputs are never folded";
  EXPECT_FALSE(sameFile(box.path("copy"), input));
  // Neither name exists yet, so there is no file to compare; the two are equal because here leads
  // to the same directory.
  EXPECT_TRUE(sameOutput(box.path("new"), box.path("here/new")));
  EXPECT_FALSE(sameOutput(box.path("new"), box.path("NEW")));
}

TEST(FileSystem, ReplacesAFileThroughItsLink) {
  const test::Sandbox box;
  box.write("real", "old");
  box.shell("ln -s real link");
  EXPECT_FALSE(replaceFile(box.path("link"), "new"));
  EXPECT_EQ(box.read("real"), "new");
  // The link must still be there beside its target, with no temporary file next to them.
  EXPECT_EQ(box.files(), (std::vector<std::string>{"link", "real"}));
  EXPECT_TRUE(replaceFile(box.path("missing/file"), "new"));
  box.shell("mkfifo pipe");
  // The reader has to start first, because opening a pipe for writing waits until someone has it
  // open for reading.
  test::Process reader = box.start({"cat", "pipe"});
  EXPECT_FALSE(replaceFile(box.path("pipe"), "through"));
  EXPECT_EQ(reader.wait().out, "through") << "what is no regular file is written, not replaced";
}

TEST(FileSystem, ReplacesAnOldFileWholeAndLeavesNoStagedCopy) {
  const test::Sandbox box;
  EXPECT_FALSE(replaceFile(box.path("set"), "first"));
  box.shell("ln set other");  // a second name, which sees the new bytes too
  EXPECT_FALSE(replaceFile(box.path("set"), "second"));
  EXPECT_EQ(box.read("set"), "second");
  // A rename over set would give it a new inode and leave other reading "first", so the bytes have
  // to go into the existing file.
  EXPECT_EQ(box.read("other"), "second");
  EXPECT_EQ(box.files(), (std::vector<std::string>{"other", "set"}));
}

TEST(FileSystem, LeavesAFileThatMayNotBeWrittenAsItIs) {
  const test::Sandbox box;
  const std::string name = box.write("kept", "old");
  // The directory is open to everybody, so a refusal can come only from the mode of the file, not
  // from being unable to create a file beside it.
  box.shell("chmod 444 kept && chmod 777 .");
  // Root may write anything, so the replacing is tried as nobody.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, since after setuid the process may no longer change it. Exit code 2
    // marks a failed switch of user, and 1 a replacement that went through.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(replaceFile(name, "new") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was not refused";
  EXPECT_EQ(box.read("kept"), "old");
  EXPECT_EQ(box.files(), std::vector<std::string>{"kept"});
}

TEST(InputFile, JoinsCrLfWhereverTheBufferEnds) {
  const test::Sandbox box;
  // With 65535 letters the CR is byte 65535 and the LF byte 65536, counted from 0, so a reader
  // taking 65536 bytes at a time finds the pair split. The neighbouring lengths put the pair just
  // before and just after that edge.
  for (const std::size_t length : {0, 65534, 65535, 65536, 300000}) {
    const std::string first(length, 'a');
    const std::string name = box.write("text", first + "\r\nb\rc");
    // The CR before c has no LF behind it and therefore stays, even in text mode.
    EXPECT_EQ(asText(InputFile(name, Mode::text).readAll()), first + "\nb\rc");

    for (const LineEnds ends : {LineEnds::lineFeed, LineEnds::lineFeedOrReturn}) {
      InputFile file(name, Mode::text);
      // Each line is noted as its text and the code of the character that ended it, with 0 when
      // the file ended first. "b\rc" gives b<13>c<0> if a return ends lines, and b\rc<0> if it
      // does not.
      std::string seen;
      while (const auto line = file.readLine(ends)) seen += format("%s<%d>", line->text, line->end);
      EXPECT_EQ(seen, first + (ends == LineEnds::lineFeed ? "<10>b\rc<0>" : "<10>b<13>c<0>"));
    }
  }
}

/// The lines of a text as a plain walk over its bytes finds them, in the form of the test above.
std::string linesOf(std::string_view text, Mode mode, LineEnds ends) {
  std::string seen;
  std::string line;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    // The pair has to be tested before the single characters, or its CR would end a line of its
    // own. In binary mode that is what happens: "a\r\nb" gives a<13><10>b<0> when a return ends
    // lines.
    if (mode == Mode::text && text.substr(k).starts_with("\r\n")) {
      seen += line + "<10>";
      line.clear();
      ++k;
    } else if (c == '\n' || (c == '\r' && ends == LineEnds::lineFeedOrReturn)) {
      seen += format("%s<%d>", line, c);
      line.clear();
    } else {
      line += c;
    }
  }
  // A text that ends with a line end has no further empty line after it.
  if (!line.empty()) seen += line + "<0>";
  return seen;
}

TEST(InputFile, SplitsLinesAsAWalkOverTheBytesDoes) {
  const test::Sandbox box;
  std::mt19937 random(3);
  for (int round = 0; round < 12; ++round) {
    std::string text;
    while (text.size() < 200000) {
      // One run in eight may reach 999 letters, the others at most 11. Runs of length 0 put line
      // ends side by side, which yields CR LF pairs as well as LF CR.
      const std::size_t run = random() % 8 == 0 ? random() % 1000 : random() % 12;
      text.append(run, static_cast<char>('a' + round % 26));
      text += "\n\r"[random() % 2];
    }
    const std::string name = box.write("text", text);
    for (const Mode mode : {Mode::binary, Mode::text}) {
      for (const LineEnds ends : {LineEnds::lineFeed, LineEnds::lineFeedOrReturn}) {
        InputFile file(name, mode);
        std::string seen;
        while (const auto line = file.readLine(ends)) {
          seen += format("%s<%d>", line->text, line->end);
        }
        ASSERT_EQ(seen, linesOf(text, mode, ends)) << round;
      }
    }
  }
}

TEST(TextLines, EndAtEveryKindOfLineEndNumberThemAndSkipAsAsked) {
  const test::Sandbox box;
  // The lines are one, two, an empty one, # three, an empty one, four and five; CR, LF and CR LF
  // each end some of them.
  const std::string path = box.write("a.txt", "one\rtwo\r\n\n# three\r\n\rfour\nfive");
  const auto all = [&](Skip skip) {
    TextLines lines(path);
    std::vector<std::string> read;
    while (const auto line = lines.next(skip)) {
      read.push_back(std::to_string(lines.lineNumber()) + ":" + std::string(*line));
    }
    // The number read after the end is still that of the last line, 7.
    read.push_back(std::to_string(lines.lineNumber()));
    return read;
  };
  using Lines = std::vector<std::string>;
  EXPECT_EQ(all(Skip::emptyAndComments), (Lines{"1:one", "2:two", "6:four", "7:five", "7"}));
  EXPECT_EQ(all(Skip::empty), (Lines{"1:one", "2:two", "4:# three", "6:four", "7:five", "7"}));
  EXPECT_EQ(all(Skip::comments), (Lines{"1:one", "2:two", "3:", "5:", "6:four", "7:five", "7"}));
}

TEST(InputFile, SeeksInsideAndOutsideItsBuffer) {
  const test::Sandbox box;
  Bytes bytes(200000);
  // 251 does not divide a power of two, so a byte taken from the wrong block differs: byte 0 is 0,
  // while byte 65536 is 25.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i % 251);
  InputFile file(box.write("data", bytes), Mode::binary);
  for (const std::size_t position : {5, 2, 150000, 65536, 199999, 0}) {
    ASSERT_TRUE(file.seek(position));
    EXPECT_EQ(file.get(), bytes[position]);
    EXPECT_EQ(file.tell(), position + 1);
  }
  // Seeking past the end succeeds, and it is the read that then finds nothing.
  ASSERT_TRUE(file.seek(file.size() + 1));
  EXPECT_EQ(file.get(), std::nullopt);
}

TEST(OutputFile, WritesCrLfAndPatchesInPlace) {
  const test::Sandbox box;
  OutputFile file(box.path("out"), Mode::text);
  file.print("%d\n\nb", 1);
  ASSERT_TRUE(file.close());
  OutputFile patch(box.path("out"), Mode::binary, Disposition::update);
  // The file holds "1\r\n\r\nb", so position 1 is the first CR. Binary mode writes the LF over it
  // without adding a CR, and update keeps all other bytes.
  patch.seek(1);
  patch.write("\n");
  ASSERT_TRUE(patch.close());
  EXPECT_EQ(box.read("out"), "1\n\n\r\nb");
}

/// Texts of every length, with line ends anywhere, written as a run of lines is.
TEST(OutputFile, PutsCrBeforeEveryLfOfTextsOfAnyLength) {
  const test::Sandbox box;
  std::mt19937 random(4);
  OutputFile file(box.path("out"), Mode::text);
  std::string expected;
  for (int piece = 0; piece < 3000; ++piece) {
    const std::size_t length = random() % 4 == 0 ? random() % 70000 : random() % 40;
    std::string text(length, 'x');
    for (char& c : text) c = random() % 9 == 0 ? '\n' : static_cast<char>('a' + random() % 26);
    for (const char c : text) expected += c == '\n' ? "\r\n" : std::string(1, c);
    // Both calls must leave the same bytes: write adds each CR itself, while writeEnded takes text
    // that already has them.
    if (random() % 2 == 0) {
      file.write(text);
    } else {
      std::string ended;
      for (const char c : text) ended += c == '\n' ? "\r\n" : std::string(1, c);
      file.writeEnded(ended);
    }
    // The position counts the added CRs, and holds after each piece, not just after the close.
    ASSERT_EQ(file.tell(), expected.size());
  }
  ASSERT_TRUE(file.close());
  EXPECT_EQ(box.read("out"), expected);
}

TEST(LineWriter, EndsItsLinesAsItsOutputDoes) {
  const test::Sandbox box;
  const auto writeLines = [](Output& out) {
    LineWriter lines(out);
    lines.text(lines.ended("head\n\n"));
    for (int line = 0; line < 30000; ++line) {
      char* at = lines.room(LineWriter::maxRoom);
      // std::fill_n returns the place after the last letter, which is what advance takes as the
      // new end of the line.
      lines.advance(std::fill_n(at, line % 50, 'a'));
      lines.text(std::string(line % 7 == 3 ? 5000 : 1, 'b')).endLine();
    }
  };
  StringOutput text;
  writeLines(text);
  OutputFile file(box.path("out"), Mode::text);
  writeLines(file);
  ASSERT_TRUE(file.close());
  std::string expected;
  for (const char c : text.text()) expected += c == '\n' ? "\r\n" : std::string(1, c);
  EXPECT_EQ(box.read("out"), expected);
  EXPECT_TRUE(text.text().starts_with("head\n\nb\nab\n"));

  LineWriter lines(text);
  EXPECT_THROW(lines.room(LineWriter::maxRoom + 1), std::logic_error);
}

TEST(OutputFile, WritesOverAnOldFileAndLeavesNothingOfItBehind) {
  const test::Sandbox box;
  const std::string old(100, 'o');
  const std::string name = box.write("out", old);
  // Each run ends without a close, as a failed one does; a close cuts alike.
  const auto afterRun = [&](Disposition disposition, auto steps) {
    box.write("out", old);
    // The temporary file object is destroyed at the end of this statement, so its destructor has
    // finished before the file is read back.
    steps(OutputFile(name, Mode::binary, disposition));
    return box.read("out");
  };
  {
    const Disposition disposition = Disposition::create;
    EXPECT_EQ(afterRun(disposition, [](OutputFile&& file) { file.write("new"); }), "new");
    EXPECT_EQ(afterRun(disposition,
                       [&](OutputFile&& file) {
                         file.write("new");
                         ASSERT_TRUE(file.close());
                         EXPECT_EQ(box.read("out"), "new");
                       }),
              "new");
    EXPECT_EQ(afterRun(disposition,
                       [](OutputFile&& file) {
                         file.write("abcdef");
                         // The file is cut after the furthest byte written, not at the last
                         // position: six bytes stay although writing stopped at 2.
                         file.seek(1);
                         file.write("X");
                       }),
              "aXcdef");
    EXPECT_EQ(afterRun(disposition,
                       [](OutputFile&& file) {
                         file.write("x");
                         file.seek(4);  // past what is written: the gap holds zeros
                         file.write("y");
                       }),
              std::string("x\0\0\0y", 5));
    EXPECT_EQ(afterRun(disposition,
                       [](OutputFile&& file) {
                         // The skipped bytes must read as zeros and not as the o of the old
                         // content.
                         file.seek(2);
                         file.write("y");
                       }),
              std::string("\0\0y", 3));
  }
  EXPECT_EQ(afterRun(Disposition::create, [](OutputFile&&) {}), "");
}

TEST(OutputFile, RemembersAFailureUntilItIsClosed) {
  // /dev/full can be opened, but each write to it fails for lack of space.
  OutputFile file("/dev/full", Mode::binary);
  file.write(Bytes(100000));
  EXPECT_FALSE(file.close());
  EXPECT_EQ(failureLine("a.gmf", file.error()), "a.gmf: No space left on device\n");
}

TEST(ProgramDeathTest, ExitsWithTheLowByteAndFailsWhenItsOutputIsLost) {
  const auto exitWith = [](int code) {
    const char* const words[] = {"tool"};
    ASSERT_NE(std::freopen("/dev/full", "w", stdout), nullptr);
    // std::_Exit flushes no stdio buffers, so runProgram itself has to notice that the output was
    // lost.
    std::_Exit(runProgram(1, words, [code](Arguments, Console console) {
      console.out.write("result");
      return code;
    }));
  };
  // 2002 is 7 * 256 + 210, which leaves 210. The output is lost here as well, yet a code that
  // already tells of failure is kept, whereas 0 turns into 1.
  EXPECT_EXIT(exitWith(2002), testing::ExitedWithCode(210), "");
  EXPECT_EXIT(exitWith(0), testing::ExitedWithCode(1), "standard output: No space");
}

}  // namespace
}  // namespace dos

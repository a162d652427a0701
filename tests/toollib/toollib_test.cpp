#include <gtest/gtest.h>

#include "tests/support/sandbox.h"
#include "toollib/big_array.h"
#include "toollib/file_rec.h"

namespace toollib {
namespace {

class Toollib : public testing::Test {
 protected:
  /// The exit code that `body` ends the run with, and what it printed.
  std::string failureOf(const std::function<void()>& body) {
    const std::size_t before = err.text().size();
    const int code = runTool(context, [&] { return body(), 0; });
    return dos::format("%d%s", code, err.text().substr(before));
  }

  FilePtr open(std::string_view content, OpenMode mode = OpenMode::readText) {
    box.write("f", content);
    dos::changeDir(box.path());
    return fileOpen(context, "f", mode);
  }

  test::Sandbox box;
  dos::StringOutput out;
  dos::StringOutput err;
  Context context{{out, err}};
};

TEST_F(Toollib, SilencesAMessageByIdentityAndOnlyForAWhile) {
  static constexpr Message lookalike{errorMessages::cannotOpen.format};
  const auto openMissing = [&] { EXPECT_EQ(fileOpen(context, "no", OpenMode::readText), nullptr); };
  for (int depth = 0; depth < 100; ++depth) quietPush(context, lookalike);
  {
    const Quietly quietly(context, errorMessages::cannotOpen);
    EXPECT_EQ(failureOf(openMissing), "0");
  }
  EXPECT_EQ(failureOf(openMissing), "30\nCannot open: \"no\"\n");
  for (int depth = 0; depth < 101; ++depth) quietPop(context);
  EXPECT_FALSE(isQuiet(context, lookalike));
}

TEST_F(Toollib, CountsTheFailedRequestInItsReport) {
  context.heapLimit = 50;
  EXPECT_EQ(failureOf([&] { strAlloc(context, 100, "x"); }),
            "12\nAlloc Error: \"x\" 100 x 1(+1-0:sum=100)\n");
}

TEST_F(Toollib, GivesEverythingBackWhenARunIsAbandoned) {
  const std::string failure = failureOf([&] {
    const auto table = bigArrayNew<int>(context, 40000, "table");
    const FilePtr file = open("");
    (void)(*table)[40000];
  });
  EXPECT_EQ(failure, "17\nBad index: 40000 [0-40000]\n");
  EXPECT_EQ(context.allocStats.bytes, 0U);
  EXPECT_EQ(context.allocStats.frees, context.allocStats.allocations);
}

TEST_F(Toollib, ReadsLinesOfAnyLengthPastCommentsAndEmptyLines) {
  const std::string longLine(200000, '7');
  const FilePtr file = open("a\r\n\n#c\n" + longLine + "\r#d\nb");
  EXPECT_EQ(fileGetLine(*file), "a");
  EXPECT_EQ(file->line(), 1U);
  EXPECT_EQ(fileGetLine(*file), longLine);
  EXPECT_EQ(fileGetRawLine(*file), "#d");
  EXPECT_EQ(file->line(), 5U);
  EXPECT_EQ(fileGetLine(*file), "b");
  EXPECT_EQ(failureOf([&] { fileGetLine(*file); }), "34\nUnexpected EOF: \"f\" line=6\n");
  EXPECT_EQ(failureOf([&] { fileGetRawLine(*file); }), "54\nUnexpected EOF: \"f\" line=6\n");
}

TEST_F(Toollib, TakesAPairForTwoLineEndsInBinaryMode) {
  const FilePtr file = open("x\r\ny\r\n", OpenMode::readBinary);
  EXPECT_EQ(fileGetLine(*file), "x");
  EXPECT_EQ(fileGetLine(*file), "y");
  EXPECT_EQ(file->line(), 3U);
}

TEST_F(Toollib, ReadsLittleEndianNumbersUpToTheEnd) {
  const FilePtr file = open("\x34\x12\x78\x56\x01", OpenMode::readBinary);
  EXPECT_EQ(fileGetShort(*file), 0x1234);
  EXPECT_EQ(failureOf([&] { fileGetLong(*file); }), "41\nUnexpected EOF: \"f\" at 6 bytes\n");
  const Quietly quietly(context, errorMessages::eofAtByte);
  fileSeek(*file, 2);
  EXPECT_EQ(fileGetLong(*file), 0xFF015678);
}

TEST_F(Toollib, ReportsEveryKindOfLostWrite) {
  const std::vector<std::uint32_t> many(20000);
  const auto table = bigArrayNew<std::uint32_t>(context, 3, "table");
  const auto toLongs = [](std::uint32_t value) { return std::array{value}; };
  const std::function<void(FileRec&)> writes[] = {
      [&](FileRec& file) { filePutLong(1, file); },
      [&](FileRec& file) { filePutLongs(many, file); },
      [&](FileRec& file) { bigArrayWrite(*table, file, toLongs); },
      [&](FileRec& file) { file.out().write("text"); },
  };
  for (const auto& write : writes) {
    const auto writeAndClose = [&] {
      FilePtr file = fileOpen(context, "/dev/full", OpenMode::writeBinary);
      write(*file);
      fileClose(std::move(file));
    };
    EXPECT_EQ(failureOf(writeAndClose), "36\nFail to write: \"/dev/full\" at 0 bytes\n");
  }
}

TEST_F(Toollib, CompletesNamesFromAListOfExtensions) {
  const std::pair<const char*, const char*> cases[] = {
      {"m", "m.msh"},    {"m.MSH", "m.MSH"}, {"m.", "m.msh"},
      {"x.sh", "x.msh"}, {"x.ms", "x.ms"},   {"v1.2/m", "v1.2/m.msh"},
  };
  for (const auto& [name, full] : cases) EXPECT_EQ(mkFileName(name, ".msh", {"msh", "MSH"}), full);

  box.write("model.MSH", "");
  EXPECT_TRUE(fileOpenExt(context, box.path("model"), {"msh", "MSH"}, OpenMode::readText));
  EXPECT_FALSE(fileOpenExt(context, box.path("other"), {"msh", "MSH"}, OpenMode::readText));
  EXPECT_EQ(err.text(), "");
}

TEST_F(Toollib, FindsANameBesideAnother) {
  const std::pair<const char*, const char*> cases[] = {
      {"m.msh", "a"}, {"C:m.msh", "C:./a"}, {"\\m.msh", "/a"}, {"x\\y/m.msh", "x\\y/a"}};
  for (const auto& [model, path] : cases) EXPECT_EQ(pathJoinCopy(pathDirCopy(model), "a"), path);
}

TEST_F(Toollib, KeepsElementsAcrossPagesAndResizes) {
  using Table = BigArray<std::size_t>;
  Table table(context);
  for (const std::size_t count : {std::size_t{10}, Table::perPage, Table::perPage + 1,
                                  3 * Table::perPage + 5, Table::perPage + 2, 2 * Table::perPage}) {
    const std::size_t kept = std::min(count, table.size());
    ASSERT_TRUE(bigArrayResize(table, count, "table"));
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(std::exchange(table[i], i + 1), i < kept ? i + 1 : 0);
    }
  }

  context.heapLimit = context.allocStats.bytes + 100;
  EXPECT_TRUE(failureOf([&] { bigArrayResize(table, 90000, "t"); }).starts_with("1006\nAlloc"));
  const Quietly quietly(context, errorMessages::allocError);
  EXPECT_FALSE(bigArrayResize(table, 90000, "t"));
  EXPECT_EQ(table[table.size() - 1], 2 * Table::perPage);
}

}  // namespace
}  // namespace toollib

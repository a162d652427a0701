// The core as mshconvw runs it: release 2.7, in process, again and again with one palette.
#include <gmock/gmock.h>

#include <filesystem>
#include <numeric>
#include <regex>

#include "mshconv/converter.h"
#include "tests/mshconv/drawing.h"

namespace mshconv::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Words = std::vector<std::string>;

/// Keeps each write apart, as a list or a status bar does.
struct Writes final : dos::Output {
  // Copies the text, as the view need not outlive the call.
  void write(std::string_view text) override { texts.emplace_back(text); }
  [[nodiscard]] std::string joined() const {
    return std::accumulate(texts.begin(), texts.end(), std::string());
  }

  Words texts;
};

// Runs the converter inside the test process, with a sandbox as the working directory so that
// plain names such as a.dxf land there. GoogleTest builds a new fixture for each test, so the
// palette lasts from run to run within a test but not from one test to the next.
class Release27 : public ::testing::Test {
 protected:
  Release27() { std::filesystem::current_path(box_.path()); }
  // The body runs before the members are destroyed, so the process has left the sandbox's
  // directory by the time box_ goes.
  ~Release27() override { std::filesystem::current_path(startDirectory_); }

  // Converts the a.dxf that is already there, with its name last in the arguments. The channels
  // are emptied first, so that what a test finds in them is from the latest run alone.
  int run(Words arguments = {}) {
    arguments.emplace_back("a.dxf");
    for (Writes* channel : {&out_, &err_, &fatal_}) channel->texts.clear();
    return converter_main(arguments, release27, {out_, err_, &fatal_}, palette_);
  }

  int run(std::string_view entities, const Words& options) {
    box_.write("a.dxf", drawing(entities));
    return run(options);
  }

  /// The red, green and blue of each material line of a conversion.
  Words coloursOf(const std::vector<int>& numbers, const Words& options = {"-cl"}) {
    // EXPECT, because ASSERT returns without a value and cannot stand in a function that returns
    // one.
    EXPECT_EQ(run(colouredFaces(numbers), options), 0);
    const std::string text = box_.text("a.mat");
    // The dot does not match a line end, so each match stops with its material line. The iterators
    // refer to both text and pattern, which is why both are named objects.
    const std::regex colours(" C (.*)");
    return {std::sregex_token_iterator(text.begin(), text.end(), colours, 1), {}};
  }

  // Must stay ahead of the constructor's body, which changes the directory that this remembers.
  std::filesystem::path startDirectory_ = std::filesystem::current_path();
  test::Sandbox box_;
  Palette palette_{release27};
  Writes out_;
  Writes err_;
  Writes fatal_;
};

TEST_F(Release27, WritesItsOwnHeadersAndNoGroups) {
  ASSERT_EQ(run(colouredFaces({3, 5}) + polyline(square), {"-cl", "-quad2", "-dup", "-v"}), 0);
  // The header has its own order of options, not that of the command, and leaves out "-v".
  EXPECT_THAT(box_.text("a.msh"), HasSubstr("by mshconv(v2.7) -quad2 -dup -cl at "));
  EXPECT_THAT(box_.text("a.grp"), AllOf(HasSubstr("by mshconv(v2.7) at "),
                                        EndsWith("\n@GRP940102\n# Number of Groups\n0\n")));
  // "-dup" appends a second set behind the first four polygons, so polygon k returns as k + 4 with
  // the same colour.
  EXPECT_EQ(textAfter(box_, "a.mat", "# Materials"),
            "0,4\t0 F C 255   0   0\n1,5\t0 F C   0 255   0\n2-3,6-7\t0 F C 200 200 200\n");
  EXPECT_THAT(out_.joined(), AllOf(HasSubstr("\tPOLYGON :    8\n\t\t  triangles  :    4\n"),
                                   HasSubstr("\tNORMAL  :    8\n\n")));
  EXPECT_THAT(err_.texts, Contains("mshconv Version 2.7 Tue Aug 30 14:54:00 1994\n"));

  // Nothing of those options is left in the next run.
  ASSERT_EQ(run({"-cl"}), 0);
  EXPECT_THAT(out_.texts, ElementsAre("3\n", "5\n"));
  EXPECT_EQ(err_.texts.back(), "Writing... done.\n");
  EXPECT_EQ(Ply(box_.text("a.ply")).polygons.size(), 4U);
}

TEST_F(Release27, KeepsColoursFromRunToRun) {
  const char* red = "255   0   0";
  const char* green = "  0 255   0";
  const char* blue = "  0   0 255";
  // Number 0 shows the next free colour without using it up. So 5 also gets red here and keeps it,
  // and in the next run 0 shows green. Then 7 takes that green and 8 blue.
  EXPECT_THAT(coloursOf({0, 5}), ElementsAre(red, red));
  EXPECT_THAT(coloursOf({0, 5}), ElementsAre(green, red));
  EXPECT_THAT(coloursOf({7, 8, 5}), ElementsAre(green, blue, red));

  const std::string table = box_.write("t.cl", "  7   1   2   3");
  // The table overrides the green that 7 had, while 8 keeps its blue. Both numbers are listed
  // again although the palette knows them.
  EXPECT_THAT(coloursOf({8, 7}, {"-cf", table, "-cl"}), ElementsAre(blue, "  1   2   3"));
  EXPECT_THAT(out_.texts, ElementsAre("8\n", "7\n"));

  // Three of the 233 colours went to 5, 7 and 8, so 230 are left: rest[229] gets the last one and
  // rest[230] is grey.
  std::vector<int> numbers(231);
  std::iota(numbers.begin(), numbers.end(), 100);
  const Words rest = coloursOf(numbers);
  EXPECT_THAT((Words{rest[4], rest[5], rest[229], rest[230]}),
              ElementsAre("  0   0   0", "236   0  81", "  5   5   5", "200 200 200"));
}

TEST_F(Release27, KeepsRepeatedCornersUnlessVerticesMerge) {
  const auto& s = square;
  // The closed polyline keeps its fifth corner at either distance and makes 5 - 2 = 3 triangles,
  // one of them without area. A face with its first corner repeated makes two at "0" but one at
  // "0.1", and a face of only two different corners vanishes even at "0".
  const std::tuple<std::string, const char*, std::size_t, double> cases[] = {
      {polyline({s[0], s[1], s[2], s[3], s[0]}), "0", 3, 1},
      {polyline({s[0], s[1], s[2], s[3], s[0]}), "0.1", 3, 1},
      {polyline({s[0], s[1], s[1], s[2], s[3]}), "0", 3, 1},
      {face({s[0], s[1], s[2], s[0]}), "0", 2, 0.5},
      {face({s[0], s[1], s[0], s[1]}) + face(s), "0", 2, 1},
      {face({s[0], s[1], s[2], s[0]}), "0.1", 1, 0.5},
      {polyline(s, {{1, 2, 3, 1}, {1, 2, 1}}), "0.1", 1, 0.5},
  };
  for (const auto& [entities, distance, polygons, area] : cases) {
    ASSERT_EQ(run(entities, {"-e", distance}), 0);
    const Ply ply(box_.text("a.ply"));
    EXPECT_EQ(ply.polygons.size(), polygons) << entities;
    EXPECT_EQ(ply.area(), area) << entities;
  }
}

TEST_F(Release27, CountsEveryReturnAsALine) {
  // There are six returns, counting the one that ends an empty value after code 9, and the single
  // line feed adds nothing: line=6.
  box_.write("a.dxf", "9\r\r0\rSECTION\r\n8\rx\r");
  EXPECT_EQ(run(), 1);
  EXPECT_THAT(fatal_.texts, ElementsAre("Syntax Error: SECTION line=6\n"));
}

TEST_F(Release27, SendsEachFatalMessageWholeAndReturnsOne) {
  const std::string table = box_.write("t.mat", "1 2 3 4\n");
  const std::pair<Words, std::string> cases[] = {
      {{"-sc", "0."}, "Option \"-sc\" has a wrong argument: \"0.\"\n"},
      {{"-cf", "no.cl"}, "Cannot open: no.cl!!\n"},
      {{"-o", "no/a"}, "Cannot open: no/a.msh!!\n"},
      {{"-o", "t", "-cf", table}, "Input and output files are identical."},
  };
  for (const auto& [options, message] : cases) {
    EXPECT_EQ(run(face(square), options), 1);
    // Matching exactly one element shows that the message came in a single write, not in pieces.
    EXPECT_THAT(fatal_.texts, ElementsAre(message));
  }
  // No case leaves an output file, and in the last one t.mat is both the table and the material
  // file to be written, so the run must stop before opening it for output.
  EXPECT_THAT(box_.files(), ElementsAre("a.dxf", "t.mat"));
}

TEST_F(Release27, ShowsSkipsAndTheUsageAsStatus) {
  // Has to come first, while there is no a.dxf: the later calls write one. With "-info" the
  // missing table is not fatal.
  EXPECT_EQ(run({"-cf", "no.cl", "-info"}), 1);
  EXPECT_EQ(err_.texts.back(), "Cannot open: a.dxf!!\n");
  EXPECT_THAT(fatal_.texts, IsEmpty());

  EXPECT_EQ(run(face(square), {"-max", "1"}), 1);
  EXPECT_EQ(err_.texts.back(), "\tTry \"-max 2\" option.  Good luck!\n\n");
  // "-quad2" takes no number in this release, so 30 is treated as an input file.
  EXPECT_EQ(run({"-quad2", "30"}), 1);
  EXPECT_THAT(err_.texts, Contains("Cannot open: 30!!\n"));
  EXPECT_EQ(run("", {"-info"}), 0);

  for (const std::string option : {"-nogrp", "-skip"}) {
    EXPECT_EQ(run({option}), 1);
    EXPECT_THAT(err_.texts, Contains("Illegal option : \"" + option + "\"\n"));
    EXPECT_THAT(err_.joined(), HasSubstr("\n\t-quad          ... Quadrangulate"));
    EXPECT_THAT(fatal_.texts, IsEmpty());
  }
}

TEST_F(Release27, DoesWithoutNormalsWhenMemoryIsShortAndSoDoLaterFiles) {
  box_.write("a.dxf", drawing(face(triangle)));
  box_.write("big.dxf",
             drawing(polyline(triangle, std::vector<std::vector<int>>(1000, {1, 2, 3}))));

  // Goes around run(), so the channels are not emptied here and the caller clears err_ itself.
  const auto runWithin = [&](std::size_t bytes, const Release& release) {
    toollib::Context context({out_, err_});
    context.fatalStream = &fatal_;
    context.heapLimit = bytes;
    return converter_main(Words{"big.dxf", "a.dxf"}, release, context, palette_);
  };
  for (const Release* release : {&release27, &release281}) {
    err_.texts.clear();
    EXPECT_EQ(runWithin(35000, *release), 0);
    EXPECT_THAT(err_.texts, Contains("WARNING: Cannot create normals!! -n option is applied.\n"));
    EXPECT_THAT(box_.text("big.mat"), HasSubstr("0-999\t1 F C"));
    // The figure after the tab is 1 for polygons without normals. In 2.7 the shortage met in
    // big.dxf also costs the small a.dxf its normals, whereas 2.81 creates them again for the next
    // file.
    EXPECT_THAT(box_.text("a.mat"), HasSubstr(release == &release27 ? "0-0\t1" : "0-0\t0"));
  }

  EXPECT_EQ(runWithin(1000, release27), 1);
  // The colour table alone needs 233 * 6 = 1398 bytes, more than the 1000 allowed. As fatal_ is
  // not cleared in this test, the single element also shows that the runs above sent nothing
  // there.
  EXPECT_THAT(fatal_.texts,
              ElementsAre("Cannot alloc: 233 x 6 bytes for \"COLOR\"(sum=1398 bytes)\n"));
}

}  // namespace
}  // namespace mshconv::testing

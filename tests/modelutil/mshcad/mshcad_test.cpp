/*
 * Checks mshcad, which turns PLY models, named directly or through an MSH file, into DXF drawings
 * of 3DFACE entities. One test calls the argument file expansion directly; the others run the
 * program in a sandbox and compare the drawing, the progress output or the messages. Where only
 * the order of the corners matters, corners() reduces a drawing to its X values, and the models
 * give their vertices distinct X values to make that enough.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "modelutil/common/argument_list.h"
#include "tests/support/model_set.h"

namespace {

using namespace testing;

class Mshcad : public Test {
 protected:
  /// The X of every corner of a drawing.
  [[nodiscard]] std::vector<double> corners(std::string_view name) const {
    std::vector<double> found;
    std::istringstream lines(box.text(name));
    // A drawing is pairs of lines, a group code and its value, so both are read together to stay
    // in step. The codes 10 to 13 hold the X of the four corners; codes such as 20 or 999 do not
    // start with a blank and a 1.
    for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);) {
      if (code.starts_with(" 1")) found.push_back(std::stod(value));
    }
    return found;
  }

  test::Sandbox box;
};

TEST_F(Mshcad, ArgumentFilesExpandOnce) {
  const std::string file = box.write("x.ARG.arg", "a\tb #c d\r\n# e\ninner.arg -v");
  // A leading dash or the mixed case of y.Arg keeps a word from being read as a file. So does
  // y.arg.ARG, although x.ARG.arg is read, so the last extension alone does not decide. The
  // inner.arg that comes out of a file stays a word, and none.ARG is dropped while the words after
  // it are kept.
  const std::vector<std::string> words{"-x.arg", file, "y.Arg", "y.arg.ARG", "none.ARG", "z"};
  dos::StringOutput errors;
  const auto list = modelutil::expand_arg_files(words, errors);
  EXPECT_THAT(list.items,
              ElementsAre("-x.arg", "a", "b", "inner.arg", "-v", "y.Arg", "y.arg.ARG", "z"));
  EXPECT_EQ(errors.text(), "can't open none.ARG\n");
  EXPECT_FALSE(list.complete);
}

TEST_F(Mshcad, WritesAFaceAndItsProgress) {
  box.write("v1.2/a.b.msh", "# comment\n@MSH1\nPLY=a.ply \n");
  // The 9 is no valid vertex, but a triangle does not use its fourth place. A point x, y, z is
  // drawn as x, z, -y, so 1 2 3 becomes 1, 3, -2, and the third corner is repeated as the fourth.
  box.write("v1.2/a.ply", "@PLY940102\n\n2 0 1\n1 2 3\n\n-15 0 0\n0 0 1 0 9 0 0 0 0");
  const auto outcome = box.run({"mshcad", "./v1.2/a.b.msh", "-v"});
  EXPECT_EQ(outcome.out,
            "convert from './v1.2/a.b.msh' to 'a.b.dxf'\n2 vertexes; 0 normals; 1 polygons\n"
            "vertexes 50 % done\rvertexes 100 % done\r\n\npolygons 100 % done\r\n\n");
  EXPECT_EQ(box.text("a.b.dxf"),
            "999\nCreated by mshcad\n  0\nSECTION\n  2\nENTITIES\n  0\n3DFACE\n  8\nLayer\n"
            " 10\n1.000000E+000\n 20\n3.000000E+000\n 30\n-2.000000E+000\n"
            " 11\n-1.500000E+001\n 21\n0.000000E+000\n 31\n0.000000E+000\n"
            " 12\n1.000000E+000\n 22\n3.000000E+000\n 32\n-2.000000E+000\n"
            " 13\n1.000000E+000\n 23\n3.000000E+000\n 33\n-2.000000E+000\n"
            "  0\nENDSEC\n  0\nEOF\n");
}

TEST_F(Mshcad, CornerOrderFollowsFormAndOption) {
  // Each vertex has its own index as its X. The triangle 0 1 2 gives 0, 1, 2, 2 and the quadrangle
  // 0 1 2 3 gives 1, 3, 2, 0; the polygons of types 2 and 3 give no face.
  const std::vector<double> plain{0, 1, 2, 2, 1, 3, 2, 0};
  const std::vector<double> reversed{2, 1, 0, 0, 0, 2, 3, 1};
  for (const bool old : {false, true}) {
    box.write("a.ply", dos::format("@PLY%d\n4 1 4\n0 0 0\n1 0 0\n2 0 0\n3 0 0\nanything\n"
                                   "0 0 1 2 0 0 0 0 0\n2 0 1 1 0 0 0 0 0\n"
                                   "3 0 64 64 0 0 0 0 0\n1 0 1 2 3 0 0 0 0\n",
                                   old ? 940101 : 940102));
    // The second run joins two options in one word: -r reverses the faces and -o names the drawing
    // back, to which no extension is added.
    box.shell("mshcad a.ply && mshcad -z a.ply -roback");
    EXPECT_EQ(corners("a.dxf"), old ? reversed : plain);
    EXPECT_EQ(corners("back"), old ? plain : reversed);
  }
}

TEST_F(Mshcad, ConverterAndAssimpReadTheSameFaces) {
  box.write("a.ply",
            "@PLY940102\n5 0 2\n0 0 5\n9 0 5\n0 7 5\n9 7 5\n1 2 3\n"
            "1 0 1 2 3 0 0 0 0\n0 0 4 1 0 0 0 0 0\n");
  box.shell(
      "mshcad a.ply && mshconv -quad1 -o b a.dxf && mkdir out && mshtrans -c -o out/c b &&"
      "mshcad out/c.msh");

  // The quadrangle comes back starting at its next corner.
  test::edit(box, "a.ply", "1 0 1 2 3", "1 1 3 0 2");
  box.shell("mshcad a.ply");
  EXPECT_EQ(box.text("c.dxf"), box.text("a.dxf"));
  // The two faces count as three because the quadrangle is split into two triangles.
  EXPECT_THAT(box.shell("assimp info a.dxf"), ContainsRegex("Faces: +3\n"));
}

TEST_F(Mshcad, FailedInputLeavesItsDrawingAndTheRunGoesOn) {
  const struct {
    const char *file, *from, *to, *message;
  } cases[] = {
      {"a.msh", "@MSH", "@MAT", "illegal file a.msh\n"},
      {"a.msh", "PLY=", "ply=", "illegal file a.msh\n"},
      {"a.msh", "a.ply", "none", "can't open none\n"},
      {"a.ply", "4 2 4", "65536 2 4", "a.ply: line 2: expected three counts"},
      {"a.ply", "4 2 4", "4 2 5", "unexpected end of file"},
      {"a.ply", "10 0 0", "10 0", "a.ply: line 5: expected three coordinates"},
      {"a.ply", "1 0 1 2 3", "1 0 1 2", "nine numbers"},
      {"a.ply", "1 0 1 2 3", "1 0 1 2 4", "vertex index out of range"},
  };
  test::writeModelSet(box, "b");
  box.write("a.dxf", "old");
  for (const auto& [file, from, to, message] : cases) {
    test::writeModelSet(box, "a");
    test::edit(box, file, from, to);
    // Emptied each round, so that a drawing from the round before cannot pass for a new one.
    box.write("b.dxf", "");
    const auto outcome = box.run({"mshcad", "a.msh", "b.msh"});
    EXPECT_EQ(outcome.status, 1) << to;
    EXPECT_THAT(outcome.err, HasSubstr(message));
    EXPECT_EQ(box.read("a.dxf"), "old");
    // The quadrangle and the triangle of the set give four corners each.
    EXPECT_THAT(corners("b.dxf"), SizeIs(8));
  }
}

TEST_F(Mshcad, CommandLines) {
  test::writeModelSet(box, "a");
  const std::tuple<test::Command, int, const char*> cases[] = {
      {{"mshcad", "-v"}, 1, "usage: mshcad [-o"},
      {{"mshcad", "-h"}, 0, "-r: reverse all surfaces\n"},
      {{"mshcad", "-o", "x", "a.msh", "a.msh"}, 1, "could not determin output filename\n"},
      {{"mshcad", "-o", "./a.ply", "a.msh"}, 1, "Output would replace an input"},
      {{"mshcad", "-o", "no/x", "a.msh"}, 1, "can't open no/x\n"},
      {{"mshcad", "-o", "/dev/full", "a.msh"}, 1, "/dev/full: No space"},
      {{"mshcad", "none.arg", "--", "a.msh"}, 1, "can't open none.arg\n"},
  };
  for (const auto& [command, status, message] : cases) {
    const auto outcome = box.run(command);
    EXPECT_EQ(outcome.status, status) << message;
    EXPECT_THAT(outcome.err, HasSubstr(message));
  }
  // Only the last case names a.msh without -o, so this drawing shows that a missing argument file
  // does not stop the models named after it.
  EXPECT_TRUE(box.exists("a.dxf"));
}

}  // namespace

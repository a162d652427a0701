/*
 * Runs the bundlegen program on small hand-written files and compares its status, messages and
 * output bytes with exact expectations. The fixture lays out one GMF file and a few textures in a
 * sandbox, and pack() adds an MSH file and an earlier pack before each run. The tests go through
 * the listing of textures, faults inside the MSH file, runs that are refused before anything is
 * written, and a disk that fills up.
 */
#include <gmock/gmock.h>

#include "tests/support/sandbox.h"

namespace test {
namespace {

const std::string usage = "    usage:: bundlegen -o foo.pck foo.msh foo.gmf\n";
const std::string earlierPack = "an earlier pack, longer than any of the new ones";
const std::string version = "@MSH940102\n";

/// The header and the model of a pack made from the fixture's GMF file.
std::string packHead(char textures) {
  // The header is two little-endian 32-bit numbers, the size of the model and the count of
  // textures; 5 is the length of GMF with its CR and LF.
  return std::string{5, 0, 0, 0, textures, 0, 0, 0} + "GMF\r\n";
}

class Bundlegen : public testing::Test {
 protected:
  Bundlegen() {
    box.write("a.gmf", "GMF\r\n");
    box.write("my models/near.pxm", "<near>");
    // Must lose to the file of the same name beside the MSH file, while FAR.PXM must be found here
    // by the name far.
    box.write("pxm/near.pxm", "<hidden>");
    box.write("pxm/FAR.PXM", "<far>");
  }

  Outcome pack(const std::string& msh, const Launch& launch = {}) const {
    box.write("my models/a.msh", msh);
    // Written anew for each run: a failing case must keep it, and bytes left over behind a shorter
    // new pack would show.
    box.write("a.pck", earlierPack);
    return box.run({"bundlegen", "-O", "a.pck", "my models\\a.msh", "a.gmf", "ignored"}, launch);
  }

  Sandbox box;
};

TEST_F(Bundlegen, PacksTheModelAndTheTexturesThatAreListed) {
  // Textures follow the order of their lines, not their indices: with NTEX = 2, the lines for
  // TEX[5] and TEX[0] give far, then near, and the third line is dropped. With NTEX=3 and two
  // lines, the header counts 2.
  const std::pair<std::string, std::string> cases[] = {
      {"", packHead(0)},
      {"# note\n@MSH 940102\r\nPLY=a\n\nTEX[0]=near\n", packHead(0)},
      {version + "NTEX = 2\nTEX[5]= far\n# note\nTEX[0]=near.pxm\nTEX[2]=extra\n",
       packHead(2) + "<far><near>"},
      {"@MSH940102\rNTEX=1\rTEX[0]=near\r", packHead(1) + "<near>"},
      {version + "NTEX=3\nTEX[0]=near\nTEX[1]=near", packHead(2) + "<near><near>"},
  };
  for (const auto& [msh, expected] : cases) {
    const Outcome outcome = pack(msh);
    EXPECT_EQ(outcome.status, 0) << msh;
    EXPECT_EQ(outcome.out + outcome.err, "");
    EXPECT_EQ(box.read("a.pck"), expected);
  }
}

TEST_F(Bundlegen, AFaultyMshFileFailsTheScan) {
  const struct {
    std::string msh;
    std::string message;
  } cases[] = {
      {"@MSH940801\nNTEX=0\n", "illegal MSH file\n"},
      {"\n" + version, "illegal MSH file\n"},
      {version + "NTEX=-1\n", "illegal MSH file\n"},
      {version + "NTEX=65536\n", "illegal MSH file\n"},
      {version + "NTEX=2\nTEX[0]=near\nTEX[1]=none\n", "failed to open file \"none\"\n"},
      {version + "NTEX=2\nTEX[0]=near\n\nTEX[1]=far\n", "illegal PXM file name specification\n"},
      // The linker takes no blank before a sign, and would address other textures.
      {version + "NTEX=2\nTEX [0]=near\nTEX[1]=far\n", "illegal PXM file name specification\n"},
  };
  for (const auto& [msh, message] : cases) {
    const Outcome outcome = pack(msh);
    EXPECT_EQ(outcome.status, 1) << msh;
    EXPECT_EQ(outcome.err, message + "scan file failed\n");
    EXPECT_EQ(box.read("a.pck"), earlierPack) << "a pack that fails keeps the old one";
  }
}

TEST_F(Bundlegen, ARunThatCannotStartDestroysNothing) {
  const std::string msh = "my models/a.msh";
  const std::string replaces = ": Output would replace an input\n";
  // Paths match beyond their spelling: a.gmf is A.GMF, and new is ./new although no such file
  // exists.
  const std::pair<Command, std::string> cases[] = {
      {{"bundlegen", "-o", "a.pck", msh}, "3 arguments required \n" + usage},
      {{"bundlegen", "a.pck", "-o", msh, "a.gmf"}, usage},
      {{"bundlegen", "-o", "a.pck", "none", "a.gmf"}, "failed to open file \"none\"\n"},
      {{"bundlegen", "-o", "none/a", msh, "a.gmf"}, "failed to open file \"none/a\"\n"},
      {{"bundlegen", "-o", "a.pck", msh, "none"}, "failed to open file \"none\"\n"},
      {{"bundlegen", "-o", "a.gmf", msh, "A.GMF"}, "a.gmf" + replaces},
      {{"bundlegen", "-o", "new", msh, "./new"}, "new" + replaces},
      {{"bundlegen", "-o", msh, msh, "a.gmf"}, msh + replaces},
      {{"bundlegen", "-o", "pxm/FAR.PXM", msh, "a.gmf"}, "pxm/FAR.PXM" + replaces},
  };
  const auto everything = [&] {
    std::string all;
    for (const std::string& name : box.files()) all += name + box.read(name);
    return all;
  };
  // Leaves an MSH file that lists far, which makes pxm/FAR.PXM an input for the last case. The
  // snapshot has to come after this run.
  ASSERT_EQ(pack(version + "NTEX=1\nTEX[0]=far\n").status, 0);
  const std::string before = everything();
  for (const auto& [command, message] : cases) {
    const Outcome outcome = box.run(command);
    EXPECT_EQ(outcome.err, message);
    EXPECT_EQ(outcome.status, 1) << message;
    EXPECT_EQ(everything(), before);
  }
}

TEST_F(Bundlegen, AFullDiskIsReported) {
  // The pack takes 8 bytes of header, 5 of model and 5 of texture, 18 in all, so the last byte
  // does not fit.
  const Outcome outcome = pack(version + "NTEX=1\nTEX[0]=far\n", {.diskSpace = 17});
  EXPECT_EQ(outcome.err, "failed to write packed file\nscan file failed\n");
  EXPECT_EQ(outcome.status, 1);
}

}  // namespace
}  // namespace test

// The promises that makefiles rely on, held against every command-line program that writes files.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "tests/support/sandbox.h"

namespace {

// `input` is the file that each output is linked to in turn, to see whether the tool would write
// over it; a null pointer skips that case.
struct Job {
  const char* name;
  test::Command command;
  const char* input;
  std::vector<std::string> outputs;
};

// mshbind has two rows, so that both its material file and its texture are tried as the input at
// risk. In the mdump row the shell reads the serial line's name from boardsim's first line. Its
// trap hands on how mdump ended: a status of 143 is above 128, so the shell sends itself signal
// 143 - 128 = 15, SIGTERM.
const Job jobs[] = {
    {"mshconv",
     {"mshconv", "rock.dxf"},
     "rock.dxf",
     {"rock.msh", "rock.ply", "rock.mat", "rock.grp"}},
    {"mshtrans",
     {"mshtrans", "-o", "out", "-s", "2", "2", "2", "sign.msh"},
     "sign.ply",
     {"out.msh", "out.ply", "out.mat", "out.grp"}},
    {"mshjoin",
     {"mshjoin", "-o", "out", "sign.msh"},
     nullptr,
     {"out.msh", "out.ply", "out.mat", "out.grp"}},
    {"mshcad", {"mshcad", "sign.msh"}, "sign.ply", {"sign.dxf"}},
    {"mshbind", {"mshbind", "-o", "out.gmf", "sign.msh"}, "sign.mat", {"out.gmf"}},
    {"mshbind_texture", {"mshbind", "-o", "out.gmf", "sign.msh"}, "sign.pxm", {"out.gmf"}},
    {"bundlegen", {"bundlegen", "-o", "out.pck", "sign.msh", "sign.gmf"}, "sign.pxm", {"out.pck"}},
    {"swvenc", {"swvenc", "horn.aif"}, "horn.aif", {"horn.swv"}},
    {"tnbbuild",
     {"tnbbuild", "-f", "harbour.def", "-o", "out.tnb", "bell.swv"},
     "bell.swv",
     {"out.tnb"}},
    {"tnbbuild_dump", {"tnbbuild", "-r", "bank.tnb", "-o", "out.def"}, "bank.tnb", {"out.def"}},
    {"tnbdivide", {"tnbdivide", "-v", "bank.tnb"}, "bank.tnb", {"bank.tnh", "bank.tnd", "bank.h"}},
    {"sqnconv", {"sqnconv", "tune.mid"}, "tune.mid", {"tune.sqn"}},
    // Stopped, the shell waits for mdump, and then ends as mdump did: the run is over only once
    // mdump has put its file in place or taken the staged one away.
    {"mdump",
     {"bash", "-c",
      "trap 'status=$?; trap - TERM; ((status > 128)) && kill -$((status - 128)) $$; exit $status'"
      " TERM; exec 3< <(exec boardsim 2>&1); trap 'kill $!' EXIT; read -u 3 line;"
      "QRV_SERIAL=$line mdump -B115200 -nout.bin -a80100000 -s1000"},
     nullptr,
     {"out.bin"}},
};

class FailureRules : public testing::TestWithParam<Job> {
 protected:
  void SetUp() override {
    // bundlegen needs sign.gmf, and two later rows need bank.tnb. swvenc has to run before
    // tnbbuild, which takes bell.swv.
    box.shell("cp '" + test::sourcePath("examples") +
              "'/*/* .; mshbind -o sign.gmf sign.msh; swvenc bell.wav;"
              "tnbbuild -f harbour.def -o bank.tnb bell.swv");
  }

  /// Runs the job with one of its outputs a link to `target`.
  void expectFailure(const std::string& output, const std::string& target) const {
    box.shell("ln -sf " + target + " " + output);
    const test::Outcome failed = box.run(GetParam().command);
    // Removes the link and not what it points at; left there, it would catch the clean run's
    // output too.
    box.shell("rm -f " + output);
    const test::Outcome clean = box.run(GetParam().command);
    EXPECT_EQ(clean.status, 0) << clean;
    EXPECT_GT(failed.status, 0) << output << ": " << failed;
    // Both runs may print the same progress. If the failed run printed no more than the beginning
    // of what the clean one did, on both streams, it never said that anything went wrong.
    EXPECT_FALSE((clean.out.starts_with(failed.out) && clean.err.starts_with(failed.err)))
        << output << ": no message\n"
        << failed;
  }

  test::Sandbox box;
};

TEST_P(FailureRules, AFullDiskIsReportedAndNoOutputReplacesAnInput) {
  const Job& job = GetParam();
  for (const std::string& output : job.outputs) {
    // /dev/full opens like a normal file and refuses each write with ENOSPC, so a tool that checks
    // only its open calls is caught.
    expectFailure(output, "/dev/full");
    if (!job.input) continue;  // mshjoin reads all before it writes, and mdump reads no file
    const std::string before = box.read(job.input);
    expectFailure(output, job.input);
    ASSERT_EQ(box.read(job.input), before) << output;
  }
}

TEST_P(FailureRules, AStoppedRunLeavesTheOldOutputsOrTheNewOnesWhole) {
  const Job& job = GetParam();
  const test::Outcome first = box.run(job.command);
  ASSERT_EQ(first.status, 0) << first;
  // The lengths tell new files from old ones later, so the command must give the same lengths on
  // each run.
  std::vector<std::size_t> newLengths;
  for (const std::string& output : job.outputs) newLengths.push_back(box.read(output).size());
  // Old files longer than the new ones: new bytes written over them would leave the old length.
  const auto plantOldFiles = [&] {
    for (std::size_t index = 0; index < job.outputs.size(); ++index) {
      box.write(job.outputs[index], std::string(newLengths[index] + 4096, '~'));
    }
  };
  plantOldFiles();
  // Taken with all outputs in place, so that a staged file left behind by a trial shows up as an
  // extra name.
  const std::vector<std::string> files = box.files();
  // "old" or "new" for each output as a whole; anything else is a mix of two runs.
  const auto state = [&] {
    std::string all;
    for (std::size_t index = 0; index < job.outputs.size(); ++index) {
      const std::string now = box.read(job.outputs[index]);
      all += now == std::string(newLengths[index] + 4096, '~') ? "old "
             : now.size() == newLengths[index]                 ? "new "
                                                               : "mixed ";
    }
    return all;
  };
  const auto everyOutput = [&](const std::string& word) {
    std::string all;
    for (std::size_t index = 0; index < job.outputs.size(); ++index) all += word + " ";
    return all;
  };
  const auto expectOneRunWhole = [&](const test::Outcome& outcome, const std::string& when) {
    EXPECT_EQ(box.files(), files) << when << ": nothing staged stays beside";
    const std::string now = state();
    // A reported failure must have changed nothing. Otherwise the outputs may be old or new, but
    // all alike: "old new " matches neither word.
    if (outcome.status > 0) {
      EXPECT_EQ(now, everyOutput("old")) << when << ": " << outcome;
    } else {
      // A signal may come after the set is in place.
      EXPECT_TRUE(now == everyOutput("old") || now == everyOutput("new")) << when << ": " << now;
    }
    plantOldFiles();
  };

  // The smallest limits stop a tool at its first bytes, the larger ones in a later file or not at
  // all.
  for (const std::size_t limit : {0, 1, 64, 512, 4096, 32768}) {
    expectOneRunWhole(box.run(job.command, {.diskSpace = limit}),
                      "a disk of " + std::to_string(limit) + " bytes");
  }
  // The delays spread the signal over the run, from its start to a time when a quick tool may have
  // ended.
  for (const int delay : {0, 1, 2, 5, 10, 20, 40}) {
    test::Process process = box.start(job.command);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::kill(-process.id(), SIGTERM);  // the board too, for mdump
    expectOneRunWhole(process.wait(), "SIGTERM after " + std::to_string(delay) + " ms");
  }
}

TEST(Mdump, PutsItsFileInPlaceOnceTheBoardHasLeftBinaryModeAndRefusesBeforeEnteringIt) {
  const test::Sandbox box;
  box.write("out.bin", "old");
  box.shell("mkdir dir");
  const auto dump = [&](const std::string& board, const std::string& name) {
    const test::Outcome outcome = box.run({"bash", "-c",
                                           "exec 3< <(exec boardsim " + board +
                                               " 2>&1); trap 'kill $!' EXIT; read -u 3 line;"
                                               "QRV_SERIAL=$line mdump -B115200 -n" +
                                               name + " -a80100000 -s100"});
    EXPECT_EQ(outcome.status, 1) << outcome;
    return outcome.out + outcome.err;
  };
  // With -q30 the transfer ends in a timeout, and the old file has to survive that.
  EXPECT_NE(dump("-q30", "out.bin").find("BINARY TRANSFER QUIT:timeout !"), std::string::npos);
  EXPECT_EQ(box.read("out.bin"), "old");
  const std::string refused = dump("", "dir");
  EXPECT_NE(refused.find("dir: Is a directory"), std::string::npos) << refused;
  // mdump's output names MDUMP once the board is in binary mode, so its absence shows that the
  // directory was refused first.
  EXPECT_EQ(refused.find("MDUMP"), std::string::npos) << "the board was put into binary mode";
  EXPECT_EQ(box.files(), std::vector<std::string>{"out.bin"});
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores alone.
INSTANTIATE_TEST_SUITE_P(Kit, FailureRules, testing::ValuesIn(jobs),
                         [](const auto& row) { return row.param.name; });

}  // namespace

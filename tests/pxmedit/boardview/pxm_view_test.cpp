/*
 * Compares the picture that a software image board shows with one computed from a formula. A
 * Sample yields both the bytes of a PXM file and the colour expected at each of its places, so no
 * stored picture is needed. The PxmView fixture writes the file, opens the dialog on its board and
 * runs the test's action while the dialog is up; there wrongPixels() counts the places where
 * screen and formula differ. Other tests give the dialog a bad file or a board that does not
 * answer.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include "pxmedit/boardview/pxm_view_dialog.h"
#include "standin/imageboard/software_board.h"
#include "tests/support/windows.h"

namespace boardview {
namespace {

using test::click;
using test::textOf;

constexpr std::uint32_t grey = 0xA8A8A8;

/// A texture whose every pixel can be worked out from its place.
struct Sample {
  int depth;
  int width;
  int height;
  Placement placement;
  int cluts = 0;

  [[nodiscard]] std::uint32_t value(int x, int y) const {
    // In 4 bits the first two terms repeat every 128 columns and rows, so a picture shifted by 256
    // would look right; the quotients make some of its pixels differ.
    return (x * 2654435761U + y * 40503U + x / 256 + y / 256) >> 3 & ((1U << depth) - 1);
  }

  /// Entry 0 is transparent.
  static std::uint16_t clutEntry(int clut, std::uint32_t index) {
    // Index 3 gives 303 in clut 0 and 363 in clut 2, so a wrong clut shows up.
    return static_cast<std::uint16_t>(index * (101 + 10 * clut));
  }

  [[nodiscard]] std::uint32_t color(int x, int y, int clut) const {
    const std::uint32_t v = value(x, y);
    if (depth == 24) return (v & 0xFF) << 16 | (v & 0xFF00) | v >> 16;
    if (depth < 16 && v == 0) return grey;
    const std::uint32_t word = depth == 16 ? v : clutEntry(clut, v);
    // Red sits lowest in the word and highest on the screen: 0x001f becomes 0xf80000.
    return (word & 31) << 19 | (word >> 5 & 31) << 11 | (word >> 10 & 31) << 3;
  }

  [[nodiscard]] dos::Bytes file() const {
    dos::Bytes bytes;
    const auto blockHeader = [&](int units, int rows) {
      // The origin stays 0 in the file; the dialog gets the placement separately.
      for (const int word : {12 + 2 * units * rows, 0, units | rows << 16})
        dos::appendLe32(bytes, word);
    };
    dos::appendLe32(bytes, 0x10);
    dos::appendLe32(bytes, depth / 8 | (cluts != 0 ? 8 : 0));
    if (cluts != 0) blockHeader(1 << depth, cluts);
    for (int entry = 0; entry < cluts << depth; ++entry) {
      dos::appendLe16(bytes, clutEntry(entry >> depth, entry % (1 << depth)));
    }
    blockHeader(width * depth / 16, height);
    for (int y = 0; y < height; ++y) {
      for (int bit = 0; bit < width * depth; bit += 8) {
        // The loop steps by bytes: in 24 bits, bit 32 belongs to pixel 1 and is shifted by 8, its
        // middle byte. In 4 bits one byte takes two pixels, the left one in the low half.
        const int x = bit / depth;
        const std::uint32_t bits = depth == 4 ? value(x, y) | value(x + 1, y) << 4 : value(x, y);
        bytes.push_back(static_cast<std::uint8_t>(bits >> bit % depth));
      }
    }
    return bytes;
  }
};

class PxmView : public test::WindowTest {
 protected:
  void view(const Sample& sample, std::function<void(QDialog&)> action) {
    onDialog(std::move(action));
    PxmViewDialog(board, sandbox.write("t.pxm", sample.file()), sample.placement).DoModal();
  }

  /// How many of the texture's pixels are wrong on the screen, given where its corner should be.
  int wrongPixels(const Sample& sample, int left, int top, int clut = 0) {
    const imageboard::Picture screen = board.chip().screen();
    int wrong = 0;
    for (int y = std::max(0, -top); y < std::min(sample.height, screen.height - top); ++y) {
      for (int x = std::max(0, -left); x < std::min(sample.width, screen.width - left); ++x) {
        wrong += screen.pixels.at((top + y) * screen.width + left + x) != sample.color(x, y, clut);
      }
    }
    return wrong;
  }

  static void spin(QDialog& dialog, int id, int step, int times = 1) {
    while (times-- > 0) test::control<classlib::SpinButton>(dialog, id).Step(step);
  }

  imageboard::SoftwareBoard board;
};

TEST_F(PxmView, ShowsEveryDepthPixelForPixel) {
  // The corner is that of a centred picture, rounded down: 33 x 7 on 640 x 480 gives 303 and 236.
  const struct {
    Sample sample;
    int left;
    int top;
  } cases[] = {
      {{4, 512, 300, {{660, 100}, {16, 480}}, 1}, 64, 90},
      {{8, 256, 256, {{320, 0}, {0, 490}}, 1}, 192, 112},
      {{8, 300, 20, {{700, 250}, {256, 500}}, 1}, 170, 230},
      {{16, 33, 7, {{1000, 508}}}, 303, 236},
      {{16, 640, 480, {}}, 0, 0},
      {{24, 100, 50, {{412, 3}}}, 272, 215},
  };
  for (const auto& c : cases) {
    view(c.sample, [&](QDialog& dialog) {
      EXPECT_EQ(wrongPixels(c.sample, c.left, c.top), 0) << c.sample.depth << " bits";
      EXPECT_FALSE(test::isEnabled(dialog, IDC_SPIN_CLUT_ID));
    });
  }
}

TEST_F(PxmView, FollowsTheClutTheResolutionAndTheOrigin) {
  const Sample sample{4, 64, 32, {{640, 0}, {0, 480}, 1}, 3};
  view(sample, [&](QDialog& dialog) {
    EXPECT_EQ(wrongPixels(sample, 288, 224, 1), 0);
    // The dialog opens on clut 1, and five steps stop at the last one, 2.
    spin(dialog, IDC_SPIN_CLUT_ID, +1, 5);
    EXPECT_EQ(textOf(dialog, IDC_CLUT_ID), "2");
    EXPECT_EQ(wrongPixels(sample, 288, 224, 2), 0);

    click(dialog, IDC_INTERLACE);
    EXPECT_TRUE(test::isChecked(dialog, IDC_FIRST_RESOLUTION + 3));
    EXPECT_FALSE(test::isEnabled(dialog, IDC_FIRST_RESOLUTION + 7));
    click(dialog, IDC_FIRST_RESOLUTION + 1);
    EXPECT_EQ(board.chip().screen().pixels.size(), 320U * 240);
    EXPECT_EQ(wrongPixels(sample, 128, 104, 2), 0);

    spin(dialog, IDC_SPIN_DISP_X, +1, 200);
    spin(dialog, IDC_SPIN_DISP_Y, +1, 3);
    // X stops at 1023 after 127 of the 200 steps, which move the picture left from 128 to 1; three
    // steps of Y move it down from 104 to 107.
    EXPECT_EQ(textOf(dialog, IDC_DISP_X) + ' ' + textOf(dialog, IDC_DISP_Y), "1023 405");
    EXPECT_EQ(wrongPixels(sample, 1, 107, 2), 0);
  });
}

TEST_F(PxmView, ReportsAnUnreadableFileAndAMissingBoard) {
  onDialog([&](QDialog& dialog) { click(dialog, IDC_INTERLACE); });
  PxmViewDialog(board, sandbox.write("t.pxm", "text"), {}).DoModal();
  EXPECT_EQ(board.chip().revision(), 0U) << "nothing is sent";

  sandbox.write("config/quorvex/Kboard.ini", "addr=0x300\n");
  showOnImageBoard("t.pxm", {});
  EXPECT_THAT(takeMessages(), testing::ElementsAre("Read PXM file failed.",
                                                   "Kelvar Board not responded(Address: 0x0300).\n"
                                                   "Check your setting."));
}

using PxmViewDeathTest = PxmView;

TEST_F(PxmViewDeathTest, AStuckBoardEndsTheProgramAfterItsBox) {
  struct StuckBoard : imageboard::SoftwareBoard {
    std::uint16_t in16(isa::Port /*port*/) override { return 0; }
    void out16(isa::Port /*port*/, std::uint16_t /*value*/) override { report(); }
    std::function<void()> report;
  } stuck;
  // The death test runs in a child process whose messages the test cannot read, so each write to
  // the board passes them on to stderr, the stream that EXPECT_EXIT matches against.
  stuck.report = [&] {
    for (const std::string& text : takeMessages()) std::fputs(text.c_str(), stderr);
  };
  const std::string file = sandbox.write("t.pxm", Sample{16, 2, 2}.file());
  EXPECT_EXIT(PxmViewDialog(stuck, file, {}).DoModal(), testing::ExitedWithCode(1),
              "com = e1000600, status = 00000000");
}

}  // namespace
}  // namespace boardview

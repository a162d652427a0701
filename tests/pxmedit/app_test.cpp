// The image tool as its user meets it.
#include "pxmedit/app.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "pxmedit/resource.h"
#include "pxmedit/view.h"
#include "tests/support/clipping.h"
#include "tests/support/display.h"
#include "tests/support/windows.h"

namespace {

using namespace classlib;
using namespace pxmedit;
using test::click;
using test::hex;
using test::isChecked;
using test::isEnabled;
using test::textOf;
using test::type;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::string_view changed = R"(Changed "Image org" and "Palette org.")";

/// 2 x 1 pixels of 24 bits: red, blue.
const dos::Bytes bmp =
    hex("424d 3e000000 00000000 36000000 28000000 02000000 01000000 0100 1800 00000000 08000000"
        "00000000 00000000 00000000 00000000 0000ff ff0000 0000");

// Pixels of 16 bits keep red in the low five bits, then green, then blue. Words are stored low
// byte first, so red appears in a file as 1f 00.
constexpr std::uint16_t red = 0x001f;
constexpr std::uint16_t green = 0x03e0;
constexpr std::uint16_t blue = 0x7c00;

/// 4 x 1 pixels of 4 bits, with a palette of one colour for each of `colors`.
dos::Bytes pxm(const std::vector<std::uint16_t>& colors, std::uint16_t imageX = 64,
               std::uint16_t paletteY = 500) {
  // Two blocks follow the header of 8 bytes: the palettes, then the image. Each block counts its
  // own 12 header bytes in its length, so three palettes give 12 + 32 * 3 = 108.
  dos::Bytes bytes = hex("10000000 08000000");
  const auto count = static_cast<std::uint16_t>(colors.size());
  dos::appendLe32(bytes, 12 + 32 * count);
  for (const std::uint16_t word : {std::uint16_t{32}, paletteY, std::uint16_t{16}, count}) {
    dos::appendLe16(bytes, word);
  }
  for (const std::uint16_t color : colors) {
    // The 16 entries of a palette are alike, so a pixel shows which palette was used, whatever its
    // value.
    for (int entry = 0; entry < 16; ++entry) dos::appendLe16(bytes, color);
  }
  dos::appendLe32(bytes, 14);
  dos::appendLe16(bytes, imageX);
  dos::append(bytes, hex("0800 0100 0100 1032"));
  return bytes;
}

// Runs the app inside the test process. The constructor has already started it without files; a
// test that wants other arguments or a restart calls quit() and then start(), which replaces the
// app object.
class Pxmedit : public test::WindowTest {
 protected:
  Pxmedit() { start(); }

  void start(const std::vector<std::string>& files = {}) {
    ASSERT_TRUE(app.emplace(files).InitInstance());
    startMessages = takeMessages();
    test::settle();
  }

  void quit() {
    command(ID_APP_EXIT);
    EXPECT_EQ(app->ExitInstance(), 0);
  }

  void command(int id) { EXPECT_TRUE(app->GetMainWnd()->SendCommand(id)) << id; }

  // Meant for content that can be opened: the view returned is the last in the app's list, which
  // is the new one only then.
  CPxmeditView& open(const std::string& name, dos::ByteView content) {
    app->OpenDocumentFile(sandbox.write(name, content));
    return *app->GetViewList().back();
  }

  // One pixel of 3 bytes per row makes the file exactly as long as the form claims, so no question
  // about the size comes up.
  CPxmeditView& openRaw(const std::string& name, int height) {
    CPxmeditView& view = open(name, dos::Bytes(3 * height, 0x80));
    type(view, IDC_WIDTH, "1");
    type(view, IDC_HEIGHT, std::to_string(height));
    return view;
  }

  // The answer for the file dialog is set before the click, because the dialog runs within it.
  // Without a name the proposed one stands, so Wall.v2.BMP gives Wall.v2.pxm.
  void convert(CPxmeditView& view, const std::string& name = {}) {
    chooseFile(name);
    click(view, ID_FILE_SAVE_AS);
  }

  void saveAll(const std::string& directory) {
    std::filesystem::create_directories(sandbox.path(directory));
    chooseFile(sandbox.path(directory));
    command(ID_SAVE_ALL);
  }

  /// The picture that the preview shows, or its window when it has none.
  QImage preview(CPxmeditView& view) {
    QImage image;
    // The dialog is modal and click() returns after it has closed, so the picture must be taken by
    // an action set up beforehand.
    onDialog([&](QDialog& dialog) {
      const auto* area = dialog.findChild<QScrollArea*>();
      image = test::picture(area != nullptr ? *area->widget() : dialog);
    });
    click(view, IDC_PREVIEW);
    return image;
  }

  static void clickPalette(CPxmeditView& view, int index, Qt::KeyboardModifiers keys = {}) {
    const auto& list = test::control<QListWidget>(view, IDC_CLUT_LIST);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, keys,
                      list.visualItemRect(list.item(index)).center());
  }

  /// Runs `step` whenever a conversion lets events in, with the percentage on show.
  void duringProgress(const std::function<void(ProgressDialog&, int)>& step) {
    // The timer also fires outside a conversion, hence the test for visibility. Connections add
    // up, so call this once per test.
    QObject::connect(&ticker, &QTimer::timeout, [this, step] {
      ProgressDialog& progress = app->GetProgress();
      if (progress.isVisible()) step(progress, std::stoi(textOf(progress, IDC_PROGRESS_PERCENT)));
    });
    app->GetProgress();
    ticker.start(0);
  }

  std::optional<CPxmeditApp> app;
  std::vector<std::string> startMessages;
  // Declared last and so destroyed first: no tick can reach an app that is already gone.
  QTimer ticker;
};

TEST_F(Pxmedit, ConvertsWithWhatTheFormSaysAndProposesTheCurrentExtension) {
  EXPECT_THAT(startMessages, ElementsAre(testing::StartsWith("PXM utility  version 1.36pe\n")));
  chooseFile(sandbox.write("art/Wall.v2.BMP", bmp));
  test::press(*app->GetMainWnd(), "Ctrl+O");
  CPxmeditView& view = *app->GetViewList().at(0);
  EXPECT_EQ(textOf(view, IDC_INFO_FILE_SIZE), "62");
  EXPECT_TRUE(isChecked(view, IDC_DEPTH_24));
  EXPECT_FALSE(isEnabled(view, IDC_TRANSLUCENT));

  // Arrow keys move between the radio buttons of a group, so Left from 24 bits picks 16, a depth
  // at which translucency can be set.
  test::control(view, IDC_DEPTH_24).setFocus();
  test::press(view, "Left");
  click(view, IDC_TRANSLUCENT);
  type(view, IDC_ORG_X, "65536");
  click(view, ID_FILE_SAVE_AS);
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("between 0 and 65535")));
  type(view, IDC_ORG_X, "640");
  convert(view);
  // Translucency sets the top bit of each pixel: red 0x001f becomes 0x801f, stored as 1f 80, and
  // blue 0x7c00 becomes 0xfc00. The origin 640 is 0x0280, stored as 80 02.
  EXPECT_EQ(sandbox.bytes("art/Wall.v2.pxm"),
            hex("10000000 02000000 10000000 8002 0000 0200 0100 1f80 00fc"));

  click(view, IDC_WRITE_RGB);
  EXPECT_TRUE(isChecked(view, IDC_DEPTH_24));
  type(view, IDC_WRITE_SKIP, "2");
  convert(view);
  EXPECT_EQ(sandbox.bytes("art/Wall.v2.raw"), hex("0000 ff0000 0000ff"));
  click(view, IDC_WRITE_PICT);
  convert(view, "bare");
  EXPECT_TRUE(sandbox.exists("art/bare.pct"));
  EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Pxmedit, RawReadingChecksTheSizeAppliesTheSkipAndCanBeTakenBack) {
  CPxmeditView& view = open("a.bmp", bmp);
  click(view, IDC_READ_RGB);
  type(view, IDC_WIDTH, "3");
  // Skipping the 54 header bytes leaves 8 of the 62. Three pixels need 9, one too many; one pixel
  // needs 3, so the app asks whether to go on.
  type(view, IDC_READ_SKIP, "54");
  click(view, IDC_PREVIEW);
  EXPECT_THAT(takeMessages(), ElementsAre("Specified size is bigger than file size."));

  type(view, IDC_WIDTH, "1");
  confirm = false;
  click(view, ID_FILE_SAVE_AS);
  EXPECT_THAT(takeMessages(), ElementsAre("File size is bigger than specified size.\nContinue?"));
  confirm = true;
  // The first pixel is stored as 00 00 ff, blue first. Read raw, the same bytes count as red
  // first, so red turns to blue.
  EXPECT_EQ(preview(view).pixel(0, 0), qRgb(0, 0, 255));

  click(view, IDC_WRITE_RGB);
  convert(view, "one.raw");
  EXPECT_EQ(sandbox.bytes("one.raw"), hex("0000ff"));
  click(view, IDC_READ_BMP);
  EXPECT_EQ(textOf(view, IDC_WIDTH), "2");
  convert(view, "two.raw");
  EXPECT_EQ(sandbox.bytes("two.raw"), hex("ff0000 0000ff"));
}

TEST_F(Pxmedit, PaletteListFeedsOriginPreviewAndConversion) {
  CPxmeditView& view = open("t.pxm", pxm({red, green, blue}));
  EXPECT_THAT(view.GetSelectedCluts(), ElementsAre(0));
  clickPalette(view, 1);
  // Ctrl on the sole selected palette would clear the selection, but one palette has to stay
  // chosen.
  clickPalette(view, 1, Qt::ControlModifier);
  EXPECT_THAT(view.GetSelectedCluts(), ElementsAre(1));
  EXPECT_EQ(textOf(view, IDC_PLT_Y), "501");
  EXPECT_THAT(test::clippedTexts(*app->GetMainWnd()), IsEmpty());
  const QImage image = preview(view);
  EXPECT_EQ(image.size(), QSize(4, 1));
  // The mask leaves the top five bits of each channel, the ones a 15-bit colour defines, and drops
  // alpha.
  EXPECT_EQ(image.pixel(3, 0) & 0xf8f8f8, 0x00f800);

  clickPalette(view, 2, Qt::ControlModifier);
  convert(view, "two.pxm");
  EXPECT_EQ(sandbox.bytes("two.pxm"), pxm({green, blue}, 64, 501));

  click(view, IDC_WRITE_BMP);
  // A bitmap takes one palette, so the choice shrinks from two to the first, and Ctrl now swaps
  // palettes instead of adding one.
  EXPECT_THAT(view.GetSelectedCluts(), ElementsAre(1));
  clickPalette(view, 0, Qt::ControlModifier);
  EXPECT_THAT(view.GetSelectedCluts(), ElementsAre(0));
}

TEST_F(Pxmedit, ConvertingOntoTheSourceMovesItsOriginsOrIsRefused) {
  CPxmeditView& view = open("t.pxm", pxm({red}));
  std::filesystem::create_symlink("t.pxm", sandbox.path("link.pxm"));
  type(view, IDC_ORG_X, "700");
  type(view, IDC_PLT_Y, "490");
  convert(view, "link.pxm");
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("replace"), changed));
  EXPECT_EQ(sandbox.bytes("t.pxm"), pxm({red}, 700, 490));

  // New origins can be put into the source in place, as above. A new depth onto the same file is
  // refused, and the source stays as it was.
  click(view, IDC_DEPTH_16);
  convert(view);
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("replace"), HasSubstr("are identical")));
  EXPECT_EQ(sandbox.bytes("t.pxm"), pxm({red}, 700, 490));
}

TEST_F(Pxmedit, OnlyAbortWorksDuringAConversionAndItEndsSaveAll) {
  CPxmeditView& view = openRaw("a.rgb", 100);
  openRaw("b.rgb", 100);
  click(view, IDC_WRITE_RGB);
  const std::string out = "out, with a name long enough to make the progress dialog wider";
  duringProgress([&](ProgressDialog& progress, int percent) {
    CMDIFrameWnd& frame = *app->GetMainWnd();
    QTest::mouseClick(&test::control(view, ID_FILE_CLOSE), Qt::LeftButton);
    QTest::keyClick(frame.windowHandle(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_FALSE(frame.close());
    if (percent != 2) return;
    EXPECT_EQ(textOf(progress, IDC_PROGRESS_DESTINATION), sandbox.path(out + "/a.raw"));
    EXPECT_THAT(test::clippedTexts(progress), IsEmpty());
    QTest::mouseClick(&test::control(progress, IDCANCEL), Qt::LeftButton);
  });
  saveAll(out);
  // Save All covers 200 rows here, so the five written are 2.5 percent, shown as 2. The unfinished
  // file stays, with its 15 bytes.
  EXPECT_EQ(sandbox.bytes(out + "/a.raw").size(), 5 * 3);
  EXPECT_FALSE(sandbox.exists(out + "/b.pxm"));
  EXPECT_FALSE(app->GetProgress().isVisible());
  EXPECT_EQ(app->GetViewList().size(), 2);
  EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Pxmedit, SaveAllCountsEveryRowAndKeepsLetterCase) {
  // Two files of 40000 rows give about 800 rows to a percent, enough to show each value. A count
  // that started again with the second file would break the sorted order.
  openRaw("One.raw", 40000);
  openRaw("Two.raw", 40000);
  type(open("Out/Tex.PXM", pxm({red})), IDC_ORG_X, "5");
  std::vector<int> shown;
  duringProgress([&](ProgressDialog&, int percent) {
    if (shown.empty() || shown.back() != percent) shown.push_back(percent);
  });
  saveAll("Out");
  EXPECT_EQ(shown.size(), 100);
  EXPECT_TRUE(std::ranges::is_sorted(shown));
  EXPECT_THAT(sandbox.files(), testing::IsSupersetOf({"Out/One.pxm", "Out/Two.pxm"}));
  EXPECT_EQ(sandbox.bytes("Out/Tex.PXM"), pxm({red}, 5));
  EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Pxmedit, SaveAllWritesNothingUnlessEveryDocumentIsFit) {
  saveAll("out");
  EXPECT_THAT(takeMessages(), ElementsAre(changed));

  // The fit document comes first, so a Save All that checked each one just before writing it would
  // leave first.pxm behind.
  open("first.bmp", bmp);
  open("a.bmp", bmp);
  CPxmeditView& twin = open("more/a.bmp", bmp);
  type(twin, IDC_ORG_Y, "x");
  saveAll("out");
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("integer")));
  type(twin, IDC_ORG_Y, "0");
  saveAll("out");
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("same output")));
  EXPECT_TRUE(std::filesystem::is_empty(sandbox.path("out")));
}

TEST_F(Pxmedit, DamagedAndVanishedSourcesGetOneMessage) {
  dos::Bytes compressed = bmp;
  compressed[30] = 1;
  EXPECT_EQ(app->OpenDocumentFile(sandbox.write("rle.bmp", compressed)), nullptr);
  EXPECT_THAT(takeMessages(), ElementsAre("Compressed BMP is not supported"));
  EXPECT_THAT(app->GetRecentFiles(), ElementsAre(sandbox.path("rle.bmp")));

  CPxmeditView& view = open("a.bmp", bmp);
  // 57 bytes remain: the header and the three bytes of the first pixel. The row is incomplete, so
  // even that pixel stays black.
  std::filesystem::resize_file(sandbox.path("a.bmp"), bmp.size() - 5);
  EXPECT_EQ(preview(view).pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_THAT(takeMessages(), ElementsAre("Read BMP file failed."));
  std::filesystem::remove(sandbox.path("a.bmp"));
  preview(view);
  EXPECT_THAT(takeMessages(), ElementsAre("Can't open BMP file."));
}

TEST_F(Pxmedit, ArgumentsCountFromTheStartDirectoryAndModelsOpenTheirTextures) {
  sandbox.write("elsewhere/a.bmp", "not this one");
  // The app quits with this as its directory, then starts in model. The file of the same name here
  // would be opened if names counted from where the last run ended.
  std::filesystem::current_path(sandbox.path("elsewhere"));
  quit();
  sandbox.write("model/a.bmp", bmp);
  // Names in a model file may have backslashes and another letter case, and are looked up under
  // pxm beside the model's directory: SUB\B.PXM finds pxm/sub/b.pxm.
  sandbox.write("model/car.MSH", "@MSH940102\nTEX[0]=gone.pxm\nTEX[1]=SUB\\B.PXM\n");
  sandbox.write("model/bare.msh", "@MSH940102\n");
  sandbox.write("pxm/sub/b.pxm", pxm({red}));
  std::filesystem::current_path(sandbox.path("model"));
  start({"a.bmp", "none.msh", "bare.msh", "car.msh"});

  EXPECT_THAT(startMessages,
              ElementsAre(HasSubstr("version"), HasSubstr("none.msh: No such file"),
                          "No PXM files found in the specified MSH file.", HasSubstr("gone.pxm")));
  // Newest first. The model is entered after its textures, under its spelling on disk, car.MSH for
  // the argument car.msh.
  EXPECT_THAT(app->GetRecentFiles(),
              ElementsAre(sandbox.path("model/car.MSH"), sandbox.path("pxm/sub/b.pxm"),
                          sandbox.path("model/a.bmp")));
  EXPECT_EQ(app->GetViewList().size(), 2);
  EXPECT_EQ(std::filesystem::current_path(), sandbox.path("pxm/sub"));
}

TEST_F(Pxmedit, PreferencesChangeOnlyWhenValidAndLastAcrossARestart) {
  const auto edit = [this](const char* width) {
    onDialog([width](QDialog& dialog) {
      for (const int id : {IDC_DEPTH_8, IDC_USE_IMAGE_INFO, IDC_ALL_PALETTES, IDC_TRANSP_BLACK,
                           IDC_LINK_PALETTE_ORG}) {
        click(dialog, id);
      }
      type(dialog, IDC_ORG_X, "320");
      type(dialog, IDC_READ_SKIP, "128");
      type(dialog, IDC_WIDTH, width);
      click(dialog, IDOK);
    });
    command(ID_PREFERENCES);
  };
  edit("wide");
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("integer")));
  EXPECT_EQ(app->m_params, codecs::ConversionParams{});
  // Clicks toggle the check boxes, so the same edit gives the wanted settings only because the
  // refused form left nothing behind, not even its valid fields.
  edit("64");
  quit();
  EXPECT_EQ(CPxmeditApp().ExitInstance(), 0);  // an instance that never got to read them
  EXPECT_THAT(sandbox.text("config/quorvex/PXMEDIT.INI"),
              HasSubstr("[Params]\nType=pxm\nWidth=64\nHeight=256\nBitCount=8\nOrgX=320\nOrgY=0\n"
                        "PltX=0\nPltY=480\nTranspHalf=False\nTranspBlack=True\nHeaderSize=0\n"
                        "UseDfltSrcType=False\nDfltSrcType=rgb\nDfltSrcHeaderSize=128\n"
                        "UseDfltOrg=True\nUseDfltPlt=False\nUseDfltDepth=True\n"
                        "UseAllClutId=True\nChangeClutY=False\n"));

  start();
  CPxmeditView& view = open("t.pxm", pxm({red, green}));
  EXPECT_TRUE(isChecked(view, IDC_DEPTH_8));
  EXPECT_EQ(textOf(view, IDC_ORG_X), "320");
  EXPECT_EQ(textOf(view, IDC_READ_SKIP), "128");
  EXPECT_THAT(view.GetSelectedCluts(), ElementsAre(0, 1));
  clickPalette(view, 1);
  // The link between the list and the palette origin is off now; otherwise palette 1 would move y
  // to 501.
  EXPECT_EQ(textOf(view, IDC_PLT_Y), "500");

  onDialog([](QDialog& dialog) {
    click(dialog, IDC_READ_RGB);
    dialog.accept();
  });
  command(ID_PREFERENCES);
  EXPECT_TRUE(isChecked(open("a.bmp", bmp), IDC_READ_RGB));
}

TEST_F(Pxmedit, OffersTheBoardViewOnlyWithABoardAndHandsItTheChosenPalette) {
  qunsetenv("QRV_IMAGE_BOARD");
  EXPECT_TRUE(test::control(open("a.pxm", pxm({red})), IDC_PXM_VIEW).isHidden());

  qputenv("QRV_IMAGE_BOARD", "sim");
  CPxmeditView& view = open("b.pxm", pxm({red, green, blue}));
  // The variable matters when a view is opened, so it can be cleared at once, which keeps it from
  // later tests.
  qunsetenv("QRV_IMAGE_BOARD");
  EXPECT_FALSE(test::control(view, IDC_PXM_VIEW).isHidden());
  clickPalette(view, 2);
  onDialog([](QDialog& /*dialog*/) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto screen = std::ranges::find(windows, "Image board", &QWidget::windowTitle);
    ASSERT_NE(screen, windows.end());
    // Centred on 640 x 480, the 4 x 1 picture covers x 318 to 321 at y 239. Blue is 31 in five
    // bits, shown as 31 * 8 = 248.
    EXPECT_EQ(test::picture(**screen).pixel(320, 239), qRgb(0, 0, 248));
  });
  click(view, IDC_PXM_VIEW);
}

TEST(PxmeditProgram, ConvertsAPictureFromTheKeyboard) {
  const test::Sandbox sandbox;
  sandbox.write("a.bmp", bmp);
  const test::Display display(sandbox);
  test::Process program = display.start({"pxmedit", "a.bmp"});
  const std::string frame = "PXM utility - a.bmp";
  display.press("PXM utility", {"Return"});
  display.press(frame, {"Tab", "Tab", "Left", "Tab", "6", "4", "Return"});  // 16 bits, x = 64
  display.press("Save As", {"Return"});
  const dos::Bytes expected = hex("10000000 02000000 10000000 4000 0000 0200 0100 1f00 007c");
  // The file can appear while the conversion still runs and keys are ignored. So the menu waits
  // until the progress window has gone, and the bytes are compared after the program has ended.
  ASSERT_TRUE(test::eventually([&] { return sandbox.exists("a.pxm"); }));
  display.waitUntilGone("Converting");
  display.press(frame, {"alt+f", "x"});
  EXPECT_EQ(program.wait().status, 0);
  EXPECT_EQ(sandbox.bytes("a.pxm"), expected);
}

TEST(PxmeditProgram, TheFileNamedLastGetsTheKeyboard) {
  const test::Sandbox sandbox;
  sandbox.write("a.bmp", bmp);
  sandbox.write("t.pxm", pxm({red}));  // the first control of its form is disabled
  const test::Display display(sandbox);
  const test::Process program = display.start({"pxmedit", "a.bmp", "t.pxm"});
  display.press("PXM utility", {"Return"});
  // Escape closes the active document. If that was t.pxm, the title falls back to a.bmp.
  display.press("PXM utility - .*", {"Escape"});
  EXPECT_NO_THROW(display.waitFor("PXM utility - a.bmp"));
}

TEST(PxmeditProgram, SaysSoWhenThereIsNoDisplay) {
  const test::Outcome outcome = test::Sandbox().run(
      {"pxmedit"},
      {.environment{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("no display"));
}

}  // namespace

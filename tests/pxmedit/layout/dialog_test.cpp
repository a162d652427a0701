// The layout editor in the application, under a real mouse.
#include <gmock/gmock.h>

#include <QScrollBar>
#include <QTest>

#include "platform/classlib/status_bar.h"
#include "pxmedit/app.h"
#include "pxmedit/layout/canvas.h"
#include "pxmedit/resource.h"
#include "pxmedit/view.h"
#include "tests/support/clipping.h"
#include "tests/support/windows.h"

namespace {

using namespace classlib;
using namespace layout;
using namespace pxmedit;
using test::control;
using test::textOf;
using testing::ElementsAre;

const QColor red(255, 0, 0);
const QColor green(0, 128, 0);
const QColor lightBlue(164, 200, 240);
const QColor lightGrey(230, 230, 230);

/// A file of 32 units by 40 lines. Modes 0 and 1 have two palettes, at (0, 0).
dos::Bytes pxm(std::uint32_t mode, Point origin) {
  dos::Bytes bytes = test::hex("10000000");
  const auto appendBlock = [&](Point at, int width, int height) {
    // The length counts its own four bytes and the eight of position and size, then two bytes for
    // each unit: 32 by 40 gives 12 + 2560 = 2572.
    dos::appendLe32(bytes, 12 + 2 * width * height);
    for (const int word : {at.x, at.y, width, height}) {
      dos::appendLe16(bytes, static_cast<std::uint16_t>(word));
    }
    // The units are left at zero; these tests look at positions and sizes, not at the picture.
    bytes.resize(bytes.size() + 2 * width * height);
  };
  // Bit 8 announces a palette block, which comes before the image. Mode 0 gets 16 colours in each
  // of its two rows, mode 1 gets 256, and mode 2 has no palette block.
  dos::appendLe32(bytes, mode <= 1 ? mode | 8 : mode);
  if (mode <= 1) appendBlock({0, 0}, mode == 0 ? 16 : 256, 2);
  appendBlock(origin, 32, 40);
  return bytes;
}

/// The dialog as its user handles it. Points are pixels of the canvas.
struct Editor {
  // It has to stay the first member: canvas and list are looked up in it, and members are
  // initialised in the order of their declaration.
  QDialog& dialog;
  LayoutCanvas& canvas = control<LayoutCanvas>(dialog, IDC_CANVAS);
  QListWidget& list = control<QListWidget>(dialog, IDC_ITEM_LIST);

  // Events go to the window and not to the canvas, so that Qt itself finds the widget under the
  // mouse. That needs the point in the dialog's coordinates.
  [[nodiscard]] QPoint inWindow(QPoint point) const {
    return canvas.viewport()->mapTo(&dialog, point);
  }
  void press(QPoint at, Qt::KeyboardModifiers keys = {}) const {
    QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, keys, inWindow(at));
  }
  void move(QPoint to) const { QTest::mouseMove(dialog.windowHandle(), inWindow(to)); }
  void release(QPoint at) const {
    QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, inWindow(at));
  }
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) const {
    press(from, keys);
    move(to);
    release(to);
  }
  void clickLine(int line, Qt::KeyboardModifiers keys = {}) const {
    // Item rectangles are relative to the list's viewport, so the click goes there too.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, keys,
                      list.visualItemRect(list.item(line)).center());
  }
  void choose(int id) const { control<QAction>(dialog, id).trigger(); }

  [[nodiscard]] QColor colorAt(QPoint point) const {
    // The viewport is drawn anew for each call, so the colour shows the state of this moment, even
    // in the middle of a drag.
    return test::picture(*canvas.viewport()).pixelColor(point);
  }
  // Gives "x,y widthxheight", as in "704,256 32x40". Empty fields leave ", x".
  [[nodiscard]] std::string numbers() const {
    return textOf(dialog, IDC_PXMPOS_X) + ',' + textOf(dialog, IDC_PXMPOS_Y) + ' ' +
           textOf(dialog, IDC_ITEM_WIDTH) + 'x' + textOf(dialog, IDC_ITEM_HEIGHT);
  }
};

class Layout : public test::WindowTest {
 protected:
  Layout() {
    app.InitInstance();
    takeMessages();
  }

  CPxmeditView& open(const std::string& name, dos::ByteView content) {
    // A newly opened view is the last in the list, so the file must not be open already.
    app.OpenDocumentFile(sandbox.write("pxm/" + name, content));
    return *app.GetViewList().back();
  }

  // Sets the handler first and then sends the command, which returns when the dialog has ended.
  // The actions may therefore refer to the caller's local variables.
  void edit(const std::function<void(const Editor&)>& actions, int button = IDOK) {
    onDialog([&](QDialog& dialog) {
      dialog.activateWindow();
      // Focus and typing need an active window. Patience is counted in seconds, Qt's wait in
      // milliseconds.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, test::patience.count() * 1000));
      actions(Editor{dialog});
      test::click(dialog, button);
    });
    ASSERT_TRUE(app.GetMainWnd()->SendCommand(ID_PXM_LAYOUT));
  }

  // The format is "x,y x,y", with the image's origin first and the palette's second, as the form
  // shows them.
  static std::string origins(const CPxmeditView& view) {
    return textOf(view, IDC_ORG_X) + ',' + textOf(view, IDC_ORG_Y) + ' ' + textOf(view, IDC_PLT_X) +
           ',' + textOf(view, IDC_PLT_Y);
  }

  CPxmeditApp app;
};

TEST_F(Layout, NewOriginsReachTheFormsTheFilesAndTheModel) {
  app.m_bUseAllClutId = true;
  const CPxmeditView& wood = open("wood.pxm", pxm(0, {100, 100}));
  const CPxmeditView& sky = open("sky.pxm", pxm(1, {200, 100}));
  edit([](const Editor& editor) {
    editor.choose(ID_GRID_PAGE_XY);
    // The canvas starts at half size, so 310 by 100 pixels move the image by 620 by 200 units,
    // from (100, 100) to (720, 300). Pages are 64 units by 256 lines, which pulls it back to (704,
    // 256).
    editor.drag({55, 55}, {365, 155});  // to (720, 300)
    EXPECT_EQ(editor.numbers(), "704,256 32x40");
    editor.choose(ID_GRID_MAGNET_XY);
    // Moving by 540 by 160 units brings the second image to (740, 260). The nearest corner there
    // is the upper right one of the first image, at 704 + 32 = 736.
    editor.drag({105, 55}, {375, 135});  // to (740, 260)
    editor.choose(ID_SORT_PALETTES);
  });
  EXPECT_EQ(origins(wood), "704,256 0,480");
  EXPECT_EQ(origins(sky), "736,256 0,482");

  // The files are saved over their own sources, which is why the message speaks of changed origins
  // alone.
  chooseFile(sandbox.path("pxm"));
  app.GetMainWnd()->SendCommand(ID_SAVE_ALL);
  EXPECT_THAT(takeMessages(), ElementsAre(R"(Changed "Image org" and "Palette org.")"));
  // The model names its texture without a directory; it is found in "pxm", next to "art".
  sandbox.write("art/m.msh", "@MSH940102\nPLY=m.ply\nMAT=m.mat\nNTEX=1\nTEX[0]=sky.pxm\n");
  sandbox.write("art/m.ply", "@PLY940102\n3 1 1\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n0 0 1 2 0 0 0 0 0\n");
  sandbox.write("art/m.mat", "@MAT940801\n1\n0 0 F T 0 0 0 3 0 0 1 0 0\n");
  ASSERT_EQ(sandbox.run({"mshbind", "art/m"}).status, 0);
  const dos::Bytes gmf = sandbox.bytes("a.gmf");
  // The image begins at 736 in the page at 704. Mode 1 puts two pixels into a unit, so 32 units
  // make 64.
  EXPECT_EQ(gmf.at(44), 64);                                // u: 32 units into the page
  // The line goes into the bits from 6 up, and the column, being 0, adds nothing.
  EXPECT_EQ(dos::loadLe16(gmf, 46), 482 << 6);              // the CLUT word
  // Column 704 / 64 = 11, then the bit for the lower row of pages, then mode 1 from bit 7 up.
  EXPECT_EQ(dos::loadLe16(gmf, 50), 11 | 1 << 4 | 1 << 7);  // the page word
}

TEST_F(Layout, TakesPxmFilesOfUpToSixteenBits) {
  CPxmeditView& deep = open("deep.pxm", pxm(2, {8, 9}));
  // What counts is the depth to be written: at 24 bits this document drops out, although its
  // source has 16.
  test::click(deep, IDC_DEPTH_24);
  open("raw", dos::Bytes(3));
  // Neither of the two open documents can be laid out, so there is nothing to edit yet.
  EXPECT_FALSE(app.GetMainWnd()->GetCommandState(ID_PXM_LAYOUT).enabled);

  open("a.pxm", pxm(1, {640, 0}));
  open("b.pxm", pxm(2, {700, 0}));
  // Writing at 4 bits puts four pixels into a unit, so the width shrinks from 32 units to 8. A
  // palette of 16 colours comes into being, and its place is left open in the pattern below.
  test::click(open("c.pxm", pxm(2, {800, 0})), IDC_DEPTH_4);
  const std::string before = origins(deep);
  edit([&](const Editor& editor) {
    std::vector<std::string> lines;
    for (int line = 0; line < editor.list.count(); ++line) {
      editor.clickLine(line);
      lines.push_back(editor.list.item(line)->text().toStdString() + ' ' + editor.numbers());
    }
    EXPECT_THAT(lines, ElementsAre("a.pxm(texture) 640,0 32x40", "a.pxm(clut) 0,0 256x2",
                                   "b.pxm(texture) 700,0 32x40", "c.pxm(texture) 800,0 8x40",
                                   testing::MatchesRegex(R"(c.pxm\(clut\) .* 16x1)")));
    // The loop ended on the palette of c.pxm, so that is the item described. The text after the
    // line break is simply carried along by path().
    EXPECT_EQ(textOf(editor.dialog, IDC_DESCRIPTION), sandbox.path("pxm/c.pxm\n(16 bits clut)"));
  });
  // The 24-bit document was not in the list, and OK must not write anything into its form.
  EXPECT_EQ(origins(deep), before);
}

TEST_F(Layout, ShowsALongPathAndNameWhole) {
  const std::string name = "the lighthouse window at night, lit from inside.pxm";
  // A single directory name of 153 characters makes the path too long for the dialog. Directories
  // may give way to "/.../", but the file's name has to stay complete.
  open(std::string(3, 'd') + std::string(150, 'e') + '/' + name, pxm(2, {700, 100}));
  edit([&](const Editor& editor) {
    editor.clickLine(0);
    EXPECT_THAT(textOf(editor.dialog, IDC_DESCRIPTION),
                testing::MatchesRegex("/\\.\\.\\./(.*/)?" + name + "\n\\(16 bits texture\\)"));
    EXPECT_THAT(test::clippedTexts(editor.dialog), testing::IsEmpty());
  });
}

TEST_F(Layout, ShowsSelectionOutlinesAndConflicts) {
  const CPxmeditView& a = open("a.pxm", pxm(2, {700, 100}));
  const CPxmeditView& b = open("b.pxm", pxm(2, {300, 300}));
  edit([](const Editor& editor) {
    editor.choose(ID_RESOLUTION_320X240);
    EXPECT_EQ(editor.colorAt({100, 200}), lightGrey);  // the second buffer
    // The second image covers pixels 150 to 166, and the display ends at pixel 160, which is unit
    // 320. Left of that it is in conflict and red, right of it green.
    EXPECT_EQ(editor.colorAt({155, 160}), red);
    EXPECT_EQ(editor.colorAt({163, 160}), green);

    editor.press({355, 55});
    editor.move({405, 75});
    // The numbers follow the mouse before the button is released: 50 by 20 pixels are 100 by 40
    // units.
    EXPECT_EQ(editor.numbers(), "800,140 32x40");
    // Until the release the image itself stays where it was, in the colour of a selected item, and
    // only its outline travels.
    EXPECT_EQ(editor.colorAt({355, 55}), lightBlue);
    EXPECT_EQ(editor.colorAt({400, 70}), Qt::black);  // the outline's corner
    editor.release({405, 75});
    EXPECT_EQ(editor.colorAt({355, 55}), Qt::white);

    // Ctrl adds the second image to the selection, and the drag then moves both by 20 units.
    editor.drag({163, 160}, {173, 160}, Qt::ControlModifier);
    EXPECT_EQ(editor.list.selectedItems().size(), 2);
    // Two selected items have no common position or size to show, so the fields are empty.
    EXPECT_EQ(editor.numbers(), ", x");
    EXPECT_FALSE(test::isEnabled(editor.dialog, IDC_PXMPOS_X_SPIN));
    editor.clickLine(0);
    // Choosing the first line deselects the second image. Now at 320, it no longer touches the
    // display, so it is green.
    EXPECT_EQ(editor.colorAt({163, 160}), green);
  });
  EXPECT_THAT(origins(a), testing::StartsWith("820,140 "));
  EXPECT_THAT(origins(b), testing::StartsWith("320,300 "));
}

TEST_F(Layout, TypedPositionsAreFreeAndStepsAreNot) {
  const CPxmeditView& a = open("a.pxm", pxm(0, {1022, 0}));
  const auto typeInto = [](const Editor& editor, int id, const std::string& text) {
    control(editor.dialog, id).setFocus();
    test::type(editor.dialog, id, text);
  };
  edit([&](const Editor& editor) {
    editor.clickLine(0);
    for (int i = 0; i < 2; ++i) control<SpinButton>(editor.dialog, IDC_PXMPOS_X_SPIN).Step(+1);
    control<SpinButton>(editor.dialog, IDC_PXMPOS_Y_SPIN).Step(-1);
    EXPECT_EQ(editor.numbers(), "1023,0 32x40");

    typeInto(editor, IDC_PXMPOS_X, "2000");
    // Pixel 2 is unit 4, inside the palette at (0, 0). The typed 2000 must go to the image before
    // the selection changes.
    editor.drag({2, 0}, {2, 0});  // a click on the palette, which must not get that number
    typeInto(editor, IDC_PXMPOS_Y, "-1");
  });
  // The form keeps origins as unsigned 16-bit numbers, so the typed -1 appears there as 65535.
  EXPECT_EQ(origins(a), "2000,0 0,65535");

  edit([&](const Editor& editor) {
    editor.clickLine(1);
    // On the way back into the dialog the same 16 bits are read as a signed number.
    EXPECT_EQ(editor.numbers(), "0,-1 16x2");
    editor.clickLine(0);
    // A number beyond 32 bits must still count as a place far down. Sorting then pulls the image
    // to the lower right corner of the display, (640, 480).
    typeInto(editor, IDC_PXMPOS_Y, "99999999999");
    editor.choose(ID_SORT_TEXTURES);
    EXPECT_EQ(editor.numbers(), "640,480 32x40");
  });
  EXPECT_EQ(origins(a), "640,480 0,65535");
}

TEST_F(Layout, CancelKeepsTheOriginsButRemembersTheMenus) {
  const CPxmeditView& a = open("a.pxm", pxm(0, {640, 256}));
  edit(
      [&](const Editor& editor) {
        editor.clickLine(0);
        editor.choose(ID_ZOOM_3);
        // Zooming brings the selection to the upper left corner: 640 * 3 = 1920.
        EXPECT_EQ(editor.canvas.horizontalScrollBar()->value(), 1920);
        editor.canvas.verticalScrollBar()->triggerAction(QScrollBar::SliderSingleStepSub);
        editor.drag({5, 1}, {12, 1});
        // Seven pixels at zoom 3 are two whole units; the remainder is dropped.
        EXPECT_EQ(editor.numbers(), "642,256 32x40");

        const int range = editor.canvas.horizontalScrollBar()->maximum();
        editor.dialog.resize(editor.dialog.size() + QSize(100, 0));
        test::settle();
        // The canvas takes up all of the added width, so there is that much less to scroll.
        EXPECT_EQ(editor.canvas.horizontalScrollBar()->maximum(), range - 100);

        editor.choose(ID_GRID_PAGE_X);
        // The help text of the dialog's menu appears in the status bar of the main window.
        control<QAction>(editor.dialog, ID_GRID_MAGNET_X).showStatusText(&editor.canvas);
        EXPECT_EQ(control<CStatusBar>(*app.GetMainWnd(), ID_VIEW_STATUS_BAR).GetText(),
                  "最も近い辺に X 方向だけ合わせる");
      },
      IDCANCEL);
  EXPECT_EQ(origins(a), "640,256 0,0");

  edit([](const Editor& editor) {
    std::vector<int> checked;
    // Each action carries its command number as its object name. Grid, zoom and resolution have
    // one checked entry each, kept although the dialog was cancelled.
    for (const QAction* action : editor.dialog.findChildren<QAction*>()) {
      if (action->isChecked()) checked.push_back(action->objectName().toInt());
    }
    EXPECT_THAT(checked, ElementsAre(ID_GRID_PAGE_X, ID_ZOOM_3, ID_RESOLUTION_640X480));
    // The range and the visible part together make up the whole picture memory: 512 lines at zoom
    // 3.
    EXPECT_EQ(editor.canvas.verticalScrollBar()->maximum() + editor.canvas.viewport()->height(),
              1536);
  });
}

}  // namespace

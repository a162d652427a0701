// The class library and the frames, through the smallest program that can be built on them.
#include <gmock/gmock.h>

#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTreeView>

#include <filesystem>

#include "mdiframe/fixed_child.h"
#include "mdiframe/main_frame.h"
#include "platform/classlib/app.h"
#include "platform/classlib/file_dialog.h"
#include "tests/support/clipping.h"
#include "tests/support/windows.h"

namespace {

using namespace classlib;
using namespace mdiframe;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

enum { IDC_COUNT = 101, IDC_SCALE, IDC_FLAG, IDC_SPIN };

struct View : CFormView {
  View(CWinApp& /*app*/, CDocument& /*document*/) {
    setLayout(row({Edit(IDC_COUNT), Edit(IDC_SCALE), CheckBox(IDC_FLAG, "Flag"),
                   Spin(IDC_SPIN, Qt::Vertical, [this](int step) { steps += step; }),
                   DefaultButton(ID_FILE_SAVE_AS, "Go"), PushButton(ID_FILE_CLOSE, "Close")}));
    GetDlgItem<SpinButton>(IDC_SPIN).SetBuddy(&GetDlgItem(IDC_COUNT));
    // UpdateData gives true for a form without errors, so `runs` counts the successful ones only.
    OnCommand(ID_FILE_SAVE_AS, [this] { runs += UpdateData(true); });
  }

  void DoDataExchange(CDataExchange& exchange) override {
    // The order of these calls decides which bad value is reported first: the count before the
    // scale.
    exchange.Number(IDC_COUNT, count, 1, 500);
    exchange.Float(IDC_SCALE, scale, [](float value) { return std::to_string(value); });
    exchange.Check(IDC_FLAG, flag);
  }

  std::uint16_t count = 7;
  float scale = 1;
  bool flag = false;
  int runs = 0;
  int steps = 0;
};

// The default window is 800 - 100 = 700 wide and 600 - 100 = 500 high, which the placement test
// expects on a first start.
constexpr StringEntry strings[] = {
    {IDR_MAINFRAME, "Tiny"},    {IDS_DEFAULT_LEFT, "100"},   {IDS_DEFAULT_TOP, "100"},
    {IDS_DEFAULT_RIGHT, "800"}, {IDS_DEFAULT_BOTTOM, "600"}, {IDS_DEFAULT_DIR, "c:\\none"},
};

constexpr HelpPage manual[] = {
    {"tiny.md", "# tiny\n\nThe manual. See [the format](formats/tiny.md)."},
    {"formats/tiny.md", "# The format\n\nWritten by [tiny](../tiny.md), or [not](../none.md)."},
};

struct App : CWinApp {
  App() : CWinApp({"TINY.INI", strings, {"tiny.md", manual}}) {}

  bool InitInstance() override {
    const MenuExtras extras{"&About"};
    LoadStdProfileSettings();
    AddDocTemplate(CMultiDocTemplate::Of<CDocument, CMDIFixedChildWnd, View>(
        *this, documentResources(extras)));
    showMainFrame(*this, std::make_unique<CMainFrame>(*this, "Tiny", "Hello"), extras);
    return true;
  }
};

class Frame : public test::WindowTest {
 protected:
  Frame() { start(); }

  void start() {
    // emplace destroys an earlier App before it builds the new one, so a second start() acts as a
    // restart that finds the settings saved by quit().
    app.emplace().InitInstance();
    EXPECT_THAT(takeMessages(), ElementsAre("Hello"));
    test::settle();
  }

  int quit() {
    frame().SendCommand(ID_APP_EXIT);
    return app->ExitInstance();
  }

  CMDIFrameWnd& frame() { return *app->GetMainWnd(); }

  View& open(const std::string& name) {
    app->OpenDocumentFile(sandbox.write(name, ""));
    return dynamic_cast<View&>(frame().GetActiveChild()->GetView());
  }

  std::optional<App> app;
};

TEST_F(Frame, MenusTitleAndKeysFollowTheDocuments) {
  EXPECT_THAT(test::menuItems(frame(), "&File"),
              ElementsAre("[&New\tCtrl+N]", "[&Open...\tCtrl+O]", "-", "[Recent File]", "-",
                          "E&xit\tAlt+F4"));
  open("a&b.txt");
  View& second = open("c.txt");
  EXPECT_EQ(frame().windowTitle(), "Tiny - c.txt");
  // A single & would mark a shortcut letter, so the one in a&b.txt is doubled in the menu, but not
  // in the title. The star marks the active window.
  EXPECT_THAT(test::menuItems(frame(), "&Window"),
              ElementsAre("[&New Window]", "&Cascade", "&Tile", "&Arrange Icons", "-",
                          "&1 a&&b.txt", "*&2 c.txt"));
  test::press(frame(), "Return");
  test::press(frame(), "Up");
  EXPECT_EQ(second.runs, 1);
  EXPECT_EQ(second.steps, 1);

  app->OpenDocumentFile("A&B.TXT");
  EXPECT_EQ(frame().GetChildren().size(), 2);
  EXPECT_EQ(frame().windowTitle(), "Tiny - a&b.txt");
  test::press(frame(), "Esc");
  // Esc has closed a&b.txt, the active window, so this closes the last one.
  test::click(second, ID_FILE_CLOSE);
  test::settle();
  EXPECT_EQ(frame().windowTitle(), "Tiny");
  EXPECT_THAT(test::menuItems(frame(), "&Window"), IsEmpty());
}

TEST_F(Frame, AFileOpensOnceByAnyNameEvenWhenItIsReplacedOrClosed) {
  open("a.txt");
  sandbox.shell("ln -s a.txt soft; ln a.txt hard");
  const auto windowsAfterOpening = [&](const char* name) {
    EXPECT_NE(app->OpenDocumentFile(sandbox.path(name)), nullptr) << name;
    return frame().GetChildren().size();
  };
  EXPECT_EQ(windowsAfterOpening("soft"), 1);
  EXPECT_EQ(windowsAfterOpening("hard"), 1);

  sandbox.shell("echo new >new; mv new a.txt");  // as a program that saves safely does
  // The names are looked up again at each opening. After the mv, a.txt and soft lead to a new
  // file, which the first window now stands for, while hard still leads to the old one and gets a
  // window of its own.
  EXPECT_EQ(windowsAfterOpening("hard"), 2) << "the old file, which only this name still has";
  EXPECT_EQ(windowsAfterOpening("soft"), 2);
  EXPECT_EQ(windowsAfterOpening("a.txt"), 2);
  EXPECT_THAT(frame().FindChildren(sandbox.path("soft")), ElementsAre(frame().GetChildren()[0]));
  EXPECT_THAT(frame().FindChildren(sandbox.path("missing")), IsEmpty());

  frame().GetChildren()[0]->close();
  EXPECT_THAT(frame().FindChildren(sandbox.path("a.txt")), IsEmpty());
  // Only the window of hard is left, so a.txt opens a second, and soft then finds that one.
  EXPECT_EQ(windowsAfterOpening("a.txt"), 2);
  EXPECT_EQ(windowsAfterOpening("soft"), 2);
}

TEST_F(Frame, HelpFollowsLinksBetweenPagesAndBack) {
  test::press(frame(), "F1");
  auto* browser = frame().findChild<QTextBrowser*>();
  QWidget& help = *browser->window();
  const auto shown = [browser] { return browser->toPlainText().toStdString(); };
  EXPECT_THAT(shown(), HasSubstr("The manual."));
  EXPECT_THAT(test::clippedTexts(help), IsEmpty());
  EXPECT_FALSE(test::isEnabled(help, IDC_HELP_BACK));

  const auto follow = [&](int links) {  // the way a keyboard does: Tab to the link, then Return
    // The cursor goes to the start, so that the number of Tabs is the number of the link on the
    // page.
    browser->setTextCursor(QTextCursor(browser->document()));
    browser->setFocus();
    for (int link = 0; link < links; ++link) test::press(*browser, "Tab");
    test::press(*browser, "Return");
  };
  follow(1);
  EXPECT_THAT(shown(), HasSubstr("Written by"));
  follow(2);  // a page that the book lacks
  EXPECT_THAT(shown(), HasSubstr("Written by"));
  follow(1);
  EXPECT_THAT(shown(), HasSubstr("The manual."));
  test::click(help, IDC_HELP_BACK);
  EXPECT_THAT(shown(), HasSubstr("Written by"));
  // Two steps back reach the first page: the history holds manual, format, manual, and the missing
  // page has left no entry in it.
  test::click(help, IDC_HELP_BACK);
  EXPECT_THAT(shown(), HasSubstr("The manual."));
  EXPECT_THAT(test::clippedTexts(help), IsEmpty());
  EXPECT_FALSE(test::isEnabled(help, IDC_HELP_BACK));
}

TEST_F(Frame, ExchangeReportsTheFirstBadValueAndReadsTheRest) {
  View& view = open("a.txt");
  test::click(view, IDC_FLAG);
  test::type(view, IDC_SCALE, "1e99");
  // 0 and 501 are the nearest values outside the range. 4294967297 is 2 to the 32nd plus 1, and
  // would pass as 1 if it were cut to 32 bits.
  for (const char* bad : {"0", "501", "", "5x", "-1", "4294967297"}) {
    test::type(view, IDC_COUNT, bad);
    EXPECT_FALSE(view.UpdateData(true)) << bad;
    EXPECT_THAT(takeMessages(), ElementsAre("Please enter an integer between 1 and 500."));
  }
  // The flag is read although the count before it was bad, and the count keeps its last good
  // value. The scale 1e99, too large for a float, was not reported beside it.
  EXPECT_EQ(view.count, 7);
  EXPECT_TRUE(view.flag);

  view.EnableControls({IDC_COUNT}, false);
  EXPECT_FALSE(view.UpdateData(true));
  EXPECT_THAT(takeMessages(), ElementsAre("Please enter a number."));
  EXPECT_EQ(test::textOf(view, IDC_COUNT), "7");
}

TEST_F(Frame, DroppedFilesOpenInOrderAndTheNewestFourAreRemembered) {
  std::vector<std::string> paths{sandbox.path("missing")};
  for (const char* name : {"1", "2", "3", "4", "5"}) paths.push_back(sandbox.write(name, ""));
  test::dropFiles(frame(), paths);
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("missing: No such file")));
  EXPECT_EQ(frame().GetChildren().size(), 5);
  quit();

  start();
  EXPECT_TRUE(frame().SendCommand(ID_FILE_MRU_FILE1 + 2));
  // The list holds 5, 4, 3, 2 after the drop, newest first. The third entry, 3, is opened and
  // moves to the front: 3, 5, 4, 2. paths[0] is the missing file, so the index equals the name.
  EXPECT_THAT(app->GetRecentFiles(), ElementsAre(paths[3], paths[5], paths[4], paths[2]));
}

TEST(ShortenedPath, KeepsTheRootTheNameAndWhatFitsOfTheLastDirectories) {
  // Directories are dropped from the left until the text fits: /.../harbour/sea.bmp has just 20
  // characters. The root and the name stay even where they are too long, and /a/sea.bmp stays
  // whole in a room of 5, as /.../sea.bmp would be longer.
  const struct {
    std::string_view path;
    std::size_t room;
    std::string_view shown;
  } cases[] = {
      {"/home/ann/art/harbour/sea.bmp", 40, "/home/ann/art/harbour/sea.bmp"},
      {"/home/ann/art/harbour/sea.bmp", 20, "/.../harbour/sea.bmp"},
      {"/home/ann/art/harbour/sea.bmp", 5, "/.../sea.bmp"},
      {"C:\\ART\\HARBOUR\\SEA.BMP", 18, "C:\\...\\SEA.BMP"},
      {"//server/share/deep/sea.bmp", 24, "//.../share/deep/sea.bmp"},
      {"art/harbour/sea.bmp", 15, ".../sea.bmp"},
      {"/a/sea.bmp", 5, "/a/sea.bmp"},
      {"/sea of a long name.bmp", 5, "/sea of a long name.bmp"},
  };
  for (const auto& [path, room, shown] : cases) {
    EXPECT_EQ(shortenedPath(path, [room](std::string_view text) { return text.size() <= room; }),
              shown)
        << path << ' ' << room;
  }
}

TEST_F(Frame, ALongRecentFileLeavesTheFileMenuAsWideAsItWas) {
  const auto fileMenuWidth = [this] {
    test::menuItems(frame(), "&File");
    return frame().menuBar()->actions().constFirst()->menu()->sizeHint().width();
  };
  open("s.txt");
  const int width = fileMenuWidth();
  open("a folder with a long name/and another one/and a third one/x.txt");
  EXPECT_THAT(test::menuItems(frame(), "&File"),
              testing::Contains(testing::MatchesRegex("&1 /\\.\\.\\./(.*/)?x\\.txt")));
  EXPECT_LE(fileMenuWidth(), width);
}

TEST_F(Frame, PlacementBarsAndALongDirectoryLast) {
  EXPECT_EQ(frame().size(), QSize(700, 500));
  const std::string directory = sandbox.path(std::string(120, 'd') + ", x");
  std::filesystem::create_directory(directory);
  std::filesystem::current_path(directory);
  frame().setGeometry(30, 40, 600, 400);
  test::settle();
  frame().SendCommand(ID_VIEW_STATUS_BAR);
  frame().showMaximized();
  test::settle();
  EXPECT_EQ(quit(), 0);
  // Rect is the left, top, right and bottom of the window before it was maximized: 30 + 600 = 630
  // and 40 + 400 = 440. The comma and the blank in the directory's name must come through as they
  // are.
  EXPECT_EQ(sandbox.text("config/quorvex/TINY.INI"),
            "[Window size]\nRect=30,40,630,440,0,0,-1,-1\nshowCmd=3\nflags=2\ntool=1\nstatus=0\n\n"
            "[Misc]\ncurrentDirectory=" +
                directory + "\n");

  // Leaves the directory, so that finding it again below proves it came from the settings.
  std::filesystem::current_path("/");
  start();
  EXPECT_TRUE(frame().isMaximized());
  EXPECT_THAT(test::menuItems(frame(), "&View"), ElementsAre("*&Toolbar", "&Status Bar"));
  EXPECT_EQ(std::filesystem::current_path(), directory);
}

TEST_F(Frame, FileDialogsAreWideEnoughForTheirColumns) {
  sandbox.write("a folder of textures for the harbour scene/deck.bmp", "BM");
  sandbox.write("lighthouse.dxf", "0\nEOF\n");
  sandbox.write("sea.raw", std::string(371'921, 'x'));  // 363.21 KiB
  const auto whole = [](int rows) {
    return [rows](QDialog& dialog) {
      const auto& files = *dialog.findChild<QTreeView*>("treeView");
      const auto fitted = [&] {
        return files.model()->rowCount(files.rootIndex()) == rows &&
               test::clippedTexts(dialog).empty();
      };
      // The file list is filled in the background, so its rows and column widths may need some
      // time to settle.
      static_cast<void>(QTest::qWaitFor(fitted, 5000));  // the checks below say what was missing
      EXPECT_EQ(files.model()->rowCount(files.rootIndex()), rows);
      EXPECT_THAT(test::clippedTexts(dialog), IsEmpty()) << dialog.windowTitle().toStdString();
    };
  };
  // Has to be set first, because DoModal does not return until the dialog ends. The three rows are
  // the folder and the two files; the dialog for directories lists the folder alone.
  onDialog(whole(3));
  CFileDialog{CFileDialog::Kind::open, "All files (*.*)|*.*||"}.DoModal();
  onDialog(whole(3));
  CFileDialog{CFileDialog::Kind::save, "All files (*.*)|*.*||"}.DoModal();
  onDialog(whole(1));
  chooseDirectory("Choose a directory");
}

TEST_F(Frame, ProfileKeepsWhatOthersWroteAndReportsAFailedSave) {
  // Written while the program runs, so quitting has to merge into it: the section is found
  // whatever its case, the bad rect is replaced where it stands, and the remark, own and [Z] stay.
  sandbox.write("config/quorvex/TINY.INI", "; mine\n[WINDOW SIZE]\n rect = 1,2,x\nown=1\n[Z]\nk=v");
  quit();
  EXPECT_THAT(sandbox.text("config/quorvex/TINY.INI"),
              testing::MatchesRegex("; mine\n.WINDOW SIZE.\nRect=[-0-9,]*\nown=1\nshowCmd=1\n.*"
                                    "status=1\n.Z.\nk=v\n\n.Misc.*"));

  // With a plain file named config, the directory for the settings can't be made, and the failure
  // has to reach both the exit status and the user.
  std::filesystem::remove_all(sandbox.path("config"));
  sandbox.write("config", "a file in the way");
  start();
  EXPECT_EQ(quit(), 1);
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("Failed to save the settings.")));
}

}  // namespace

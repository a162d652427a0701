/*
 * Drives the converter's main window with dropped files, typed text, clicks and prepared dialog
 * answers, and judges each run by its option line, message boxes, status bar and the files in the
 * sandbox. The fixture starts the application and drops one drawing on the frame, which opens the
 * child window whose form the tests edit. Answers to dialogs are registered before the click that
 * opens them, so chooseFile, onDialog and click must keep that order. The number test needs no
 * window, and the last test runs the program itself on a display with keys alone.
 */
#include <gmock/gmock.h>

#include <QColorDialog>
#include <QPlainTextEdit>

#include "mshconvw/document.h"
#include "mshconvw/number_text.h"
#include "mshconvw/resource.h"
#include "platform/classlib/status_bar.h"
#include "tests/support/clipping.h"
#include "tests/support/display.h"
#include "tests/support/windows.h"

namespace mshconvw {
namespace {

using namespace classlib;
using test::click;
using test::control;
using test::type;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A triangle in each of the colours.
std::string drawing(std::initializer_list<int> colors) {
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (const int color : colors) {
    // Group 62 is the colour and groups 10 to 33 are four corners. The fourth repeats the third,
    // (0, 9, 1), which makes the face a triangle. The second lies at x = color + 1, so colour 5
    // gives (6, 0, 0) and colour 3 gives (4, 0, 0).
    dos::appendFormat(text,
                      "0\n3DFACE\n62\n%d\n10\n0\n20\n0\n30\n0\n11\n%d\n21\n0\n31\n0\n"
                      "12\n0\n22\n9\n32\n1\n13\n0\n23\n9\n33\n1\n",
                      color, color + 1);
  }
  return text + "0\nENDSEC\n0\nEOF\n";
}

class Mshconvw : public test::WindowTest {
 protected:
  Mshconvw() {
    app.InitInstance();
    // Takes the start-up message out of the way, so that takeMessages in a test yields only what
    // that test caused.
    EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("mshconvw  version 1.10e\n")));
    // Folder and file name both hold an extra dot, so a cut at the wrong one would show in the
    // proposed name car.v2.msh. Colour 5 comes twice but gets one entry, ahead of 3.
    test::dropFiles(frame(), {sandbox.write("v1.2/car.v2.dxf", drawing({5, 3, 5}))});
    test::settle();
  }

  CMDIFrameWnd& frame() { return *app.GetMainWnd(); }
  CFormView& form() { return frame().GetActiveChild()->GetView(); }
  std::string status() {
    return dynamic_cast<CStatusBar&>(*frame().GetControlBar(ID_VIEW_STATUS_BAR)).GetText();
  }

  // Both answers have to be registered first, because the click runs the save dialog and the whole
  // conversion before it returns. An empty colorDialog registers nothing.
  void convert(const std::string& name, std::function<void(QDialog&)> colorDialog = {}) {
    chooseFile(name);
    if (colorDialog) onDialog(std::move(colorDialog));
    click(form(), ID_FILE_SAVE_AS);
  }

  // Built anew from the document's settings, not captured from the run. OUT and IN stand for the
  // paths to keep the text independent of the sandbox, and each word brings a blank, hence the one
  // after IN.
  std::string lastArguments() {
    const auto& document = dynamic_cast<CMshconvwDoc&>(frame().GetActiveChild()->GetDocument());
    std::string line;
    for (const auto& word : conversionArguments(document.m_settings, "OUT", "IN"))
      line += word + ' ';
    return line;
  }

  CMshconvwApp app;
};

// The default shows up to ten significant digits without trailing zeros. 4e9 has ten digits before
// the point and stays plain, 1e10 has eleven and gets an exponent, as does 0.05, which is below
// 0.1.
TEST(NumberText, AlwaysHasAPointAndTurnsToExponentsOutsideItsDigits) {
  const std::pair<float, const char*> cases[] = {
      {0, "0."},
      {-5, "-5."},
      {100, "100."},
      {0.1F, "0.1000000015"},
      {0.05F, "5.000000075e-002"},
      {4e9F, "4000000000."},
      {1e10F, "1.e+010"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(float_text(value), text);
  EXPECT_EQ(float_text(0.1F, 6), "0.1");
}

TEST_F(Mshconvw, TurnsTheFormIntoACommandLineAndWritesASetThatLinks) {
  EXPECT_THAT(test::clippedTexts(frame()), IsEmpty());
  convert({}, [](QDialog&) {});
  EXPECT_THAT(proposedFile, testing::EndsWith("car.v2.msh"));
  EXPECT_EQ(lastArguments(),
            "-o OUT -col 200 200 200 -cl -max 10000 -sc 1. -t 0. 0. 0. -e 0. -Y+Z IN ");
  EXPECT_EQ(status(), "Writing... done.");
  EXPECT_EQ(sandbox.run({"mshbind", "-o", "car.gmf", "car.v2.msh"}).status, 0);

  const std::pair<int, std::string> edits[] = {
      {IDC_GREEN, "7"},       {IDC_MAX_POLYGONS, "40000"}, {IDC_SCALE, "2.5"},
      {IDC_POSITION_Z, "-5"}, {IDC_VERTEX_ERROR, "0.05"},  {IDC_COLOR_TABLE, "t.cl"}};
  sandbox.write("t.cl", "5 1 2 3");
  for (const auto& [id, text] : edits) type(form(), id, text);
  for (const int id : {IDC_DUMP_COLORS, IDC_SMOOTH_SHADING, IDC_AUTO_RESIZE, IDC_IGNORE_POLYLINES,
                       IDC_REDUCE_NORMALS}) {
    click(form(), id);
  }
  control<QComboBox>(form(), IDC_POLYGON_STYLE).setCurrentText("Quadrangulate");
  control<QComboBox>(form(), IDC_POLYGON_ATTRIBUTE).setCurrentText("Double");
  control<QComboBox>(form(), IDC_COORDINATES).setCurrentText("+Z-Y");
  convert("all");
  // Typed 40000 arrives as -25536, that is 40000 - 65536, the value of its low 16 bits as a signed
  // number. Red and blue keep their 200, as only green was edited.
  EXPECT_EQ(lastArguments(),
            "-o OUT -col 200 7 200 -cf t.cl -max -25536 -quad3 -s -a 180 -sc 2.5 -t 0. 0. -5. "
            "-e 5.000000075e-002 -auto -dup -nopl -r +Z-Y IN ");
  EXPECT_THAT(takeMessages(), IsEmpty());
  EXPECT_EQ(sandbox.run({"mshbind", "-o", "all.gmf", "all.msh"}).status, 0);
}

TEST_F(Mshconvw, SavesTheListedColoursAsATableThatTheNextRunUses) {
  convert("first", [&](QDialog& dialog) {
    // An entry keeps its low eight bits: 300 ends as 300 - 256 = 44 and -1 as 255, as the saved
    // table shows.
    type(dialog, IDC_ENTRY_RED, "300");
    type(dialog, IDC_ENTRY_BLUE, "-1");
    control<QListWidget>(dialog, IDC_COLOR_LIST).setCurrentRow(1);
    EXPECT_EQ(test::textOf(dialog, IDC_ENTRY_RED), "0");
    // Registered from inside the outer handler, since the picker opens while that dialog is still
    // running.
    onDialog([](QDialog& picker) {
      dynamic_cast<QColorDialog&>(picker).setCurrentColor(QColor(10, 20, 30));
      picker.accept();
    });
    click(dialog, IDC_REFERENCE_COLOR);
    // Typed after the picker has filled in 10 20 30, so the table must hold 21 and not 20.
    type(dialog, IDC_ENTRY_GREEN, "21");
    chooseFile("paint");
    click(dialog, IDC_SAVE_COLORS);
  });
  EXPECT_EQ(sandbox.read("paint.cl"), "  5  44   0 255\r\n  3  10  21  30\r\n");

  chooseFile("paint.cl");
  click(form(), IDC_REFERENCE_COLOR_TABLE);
  click(form(), IDC_DUMP_COLORS);
  convert("second");
  EXPECT_THAT(sandbox.text("second.mat"), testing::ContainsRegex("C +44 +0 +255.*C +10 +21 +30"));
}

TEST_F(Mshconvw, ShowsInformation) {
  onDialog([](QDialog& dialog) {
    EXPECT_THAT(control<QPlainTextEdit>(dialog, IDC_INFORMATION_TEXT).toPlainText().toStdString(),
                testing::ContainsRegex("=\n  Input DXF file: /.*/car.v2.dxf\n.*POLYGON"));
  });
  click(form(), IDC_INFORMATION);

  // The information is read at each click, so with the drawing gone the second click gives a
  // message.
  sandbox.shell("rm v1.2/car.v2.dxf");
  click(form(), IDC_INFORMATION);
  EXPECT_THAT(takeMessages(), ElementsAre("Failed to get information of DXF file."));
}

TEST_F(Mshconvw, ConvertsAgainAfterEveryKindOfFailure) {
  const char* const failed = "Convert to MSH file failed.";
  click(form(), IDC_DUMP_COLORS);
  // Puts scale and drawing right again in the same window, so whatever a failed run left behind
  // would show here. Using the failed run's name also proves that no file was left to ask about
  // replacing.
  const auto expectGoodRun = [&](const std::string& name) {
    type(form(), IDC_SCALE, "1");
    sandbox.write("v1.2/car.v2.dxf", drawing({1}));
    convert(name);
    EXPECT_THAT(takeMessages(), IsEmpty());
    EXPECT_TRUE(sandbox.exists(name + ".grp"));
  };

  type(form(), IDC_SCALE, "0");
  convert("a");
  EXPECT_THAT(takeMessages(), ElementsAre("Option \"-sc\" has a wrong argument: \"0.\"", failed));
  expectGoodRun("a");

  sandbox.shell("rm v1.2/car.v2.dxf");
  convert("b");
  EXPECT_THAT(takeMessages(), ElementsAre(failed));
  EXPECT_EQ(status(), "Cannot open: " + sandbox.path("v1.2/car.v2.dxf") + "!!");
  expectGoodRun("b");

  // 50 characters end right after the first corner: 21 for the section's start and 29 for the
  // face.
  sandbox.write("v1.2/car.v2.dxf", drawing({1}).substr(0, 50));
  convert("c");
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("Unexpected EOF: "), failed));
  expectGoodRun("c");

  // The model file is written after the blank line that ends the progress, which stays.
  sandbox.shell("ln -s /dev/full full.msh");
  // Opening /dev/full succeeds and writing to it fails for want of space, so the run breaks while
  // it writes.
  convert("full");
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("replace"), HasSubstr("full.msh"), failed));
  EXPECT_EQ(status(), "");
  expectGoodRun("e");

  sandbox.shell("rm full.msh && ln -s /dev/full full.ply");
  convert("full");
  EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("full.ply"), failed));
  expectGoodRun("d");
}

// Comparing names would not do: link.ply is a second hard link to the drawing, and table.mat is
// the colour table as well as the material file of a set called table.
TEST_F(Mshconvw, RefusesAnOutputThatIsAnInput) {
  sandbox.write("table.mat", "5 1 2 3\n");
  sandbox.shell("ln v1.2/car.v2.dxf link.ply");
  type(form(), IDC_COLOR_TABLE, "table.mat");
  for (const char* name : {"link", "table"}) {
    convert(name);
    EXPECT_THAT(takeMessages(), ElementsAre("Input and output files are identical."));
  }
  EXPECT_THAT(sandbox.files(), ElementsAre("link.ply", "table.mat", "v1.2/car.v2.dxf"));
}

TEST(MshconvwProgram, ConvertsADrawingFromTheKeyboard) {
  const test::Sandbox box;
  const std::string drawingPath = box.write("car.dxf", drawing({4}));
  const test::Display display(box);
  test::Process program = display.start({"mshconvw"});
  display.press("mhsconvw", {"Return"});
  display.press("MSHCONVW", {"ctrl+o"});
  display.type("Open", drawingPath);
  display.press("Open", {"Return"});
  display.press("MSHCONVW.*car.dxf.*", {"Return"});
  display.press("Save As", {"Return"});
  // Escape here does not stop the conversion, as car.msh is expected below.
  display.press("Undefined colors", {"Escape"});
  display.press("MSHCONVW.*", {"alt+F4"});
  EXPECT_EQ(program.wait().status, 0);
  EXPECT_THAT(box.text("car.msh"), HasSubstr("PLY=car.ply"));
  EXPECT_THAT(box.text("config/quorvex/MSHCONVW.INI"), HasSubstr("car.dxf"));
}

}  // namespace
}  // namespace mshconvw

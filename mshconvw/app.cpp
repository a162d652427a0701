/*
 * Builds the windowed application around a table of texts and two menu commands. The constructor
 * hands the table to the base class and registers the commands; InitInstance then adds the
 * document template before it creates and shows the main frame. A drawing picked in the file
 * dialog goes to OpenDocumentFile.
 */
#include "mshconvw/app.h"

#include "mdiframe/fixed_child.h"
#include "mdiframe/main_frame.h"
#include "mshconvw/document.h"
#include "mshconvw/help_page.h"
#include "mshconvw/resource.h"
#include "mshconvw/view.h"
#include "platform/classlib/file_dialog.h"

namespace mshconvw {
namespace {

using namespace classlib;
using namespace mdiframe;

// Shared by the open and save entries, so both offer the same choices. Labels and patterns
// alternate between bars, and the doubled bar ends the list.
constexpr std::string_view colorTableFilter = "ColorTable file(*.cl)|*.cl|All files (*.*)|*.* ||";

constexpr StringEntry strings[] = {
    {IDR_MAINFRAME, "MSHCONVW"},
    {AFX_IDS_APP_TITLE, "MSHCONVW"},
    {IDS_MSH_FILTER, "MSH file (*.msh)|*.msh|All files (*.*)|*.*||"},
    {IDS_MSH_EXTENSION, "msh"},
    {IDS_DXF_FILTER, "DXF file (*.dxf)|*.dxf|All files (*.*)|*.* ||"},
    {IDS_COLOR_TABLE_OPEN_FILTER, colorTableFilter},
    {IDS_COLOR_TABLE_SAVE_FILTER, colorTableFilter},
    {IDS_COLOR_TABLE_EXTENSION, "cl"},
    {IDS_CONVERT_FAILED, "Convert to MSH file failed."},
    {IDS_INFORMATION_FAILED, "Failed to get information of DXF file."},
    {IDS_SAME_FILE, "Input and output files are identical."},
    {IDS_GREETING, "mshconvw  version 1.10e\nThe DXF converter of the Quorvex tool kit."},
    {IDS_GREETING_CAPTION, "mhsconvw"},
    {IDS_DEFAULT_DIR, "c:\\qrvgraph\\data"},
    {IDS_DEFAULT_LEFT, "100"},
    {IDS_DEFAULT_TOP, "100"},
    {IDS_DEFAULT_RIGHT, "800"},
    {IDS_DEFAULT_BOTTOM, "600"},
};

}  // namespace

CMshconvwApp::CMshconvwApp() : CWinApp({"MSHCONVW.INI", strings, help}) {
  // The handlers capture `this`, so the application must stay at its address for as long as
  // commands can arrive.
  OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
  OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

bool CMshconvwApp::InitInstance() {
  // Passed to both the document resources and the main frame, so that their About entries read
  // alike.
  const MenuExtras extras{"&About Mshconvw..."};
  SetDialogBkColor();
  LoadStdProfileSettings();
  AddDocTemplate(CMultiDocTemplate::Of<CMshconvwDoc, CMDIFixedChildWnd, CMshconvwView>(
      *this, documentResources(extras)));
  // Ownership moves on to showMainFrame, so `frame` must not be used after that call.
  auto frame = std::make_unique<CMainFrame>(*this, LoadString(IDS_GREETING_CAPTION),
                                            LoadString(IDS_GREETING));
  showMainFrame(*this, std::move(frame), extras);
  return true;
}

void CMshconvwApp::OnFileOpen() {
  CFileDialog dialog{CFileDialog::Kind::open, LoadString(IDS_DXF_FILTER)};
  // Cancelling the dialog opens nothing.
  if (dialog.DoModal()) OpenDocumentFile(dialog.pathName);
}

void CMshconvwApp::OnAppAbout() const {
  CAboutDlg("About Mshconvw", LoadString(IDS_GREETING)).DoModal();
}

}  // namespace mshconvw

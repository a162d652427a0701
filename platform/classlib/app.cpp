#include "platform/classlib/app.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <clocale>

#include "platform/classlib/icons.h"
#include "platform/classlib/message_box.h"
#include "platform/classlib/qt_text.h"
#include "platform/dos/file_system.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"

namespace classlib {
namespace {

bool hasDisplay() {
  return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                             [](const char* name) { return !qEnvironmentVariableIsEmpty(name); });
}

}  // namespace

std::string documentPath(std::string_view name) {
  return dos::lookUp(dos::fullPath(name).value_or(std::string(name)));
}

CWinApp::CWinApp(const AppResources& resources)
    : m_resources(resources), m_profile(dos::joinPath(windowsDirectory(), resources.profileName)) {
  QApplication::setApplicationName(toQt(LoadString(AFX_IDS_APP_TITLE)));
  QApplication::setWindowIcon(applicationIcon());
  for (const int id : {ID_HELP_INDEX, ID_HELP_USING, ID_CONTEXT_HELP, ID_HELP, ID_DEFAULT_HELP}) {
    OnCommand(id, [this] { OnHelp(); });
  }
  for (int index = 0; index < RecentFileList::capacity; ++index) {
    OnCommand(
        ID_FILE_MRU_FILE1 + index,
        [this, index] { OpenDocumentFile(std::string(GetRecentFiles()[index])); },
        [this, index](CCmdUI& state) { state.enabled = index < std::ssize(GetRecentFiles()); });
  }
}

CWinApp::~CWinApp() = default;

int CWinApp::Run() {
  if (InitInstance()) QApplication::exec();
  return ExitInstance();
}

int CWinApp::ExitInstance() {
  m_pMainWnd.reset();
  m_recentFiles.write(m_profile);
  const std::error_code error = m_profile.save();
  if (!error) return 0;
  messageBox("Failed to save the settings.\n" + m_profile.path() + ": " + error.message());
  return 1;
}

CDocument* CWinApp::OpenDocumentFile(std::string_view name) {
  return OpenDocumentPath(documentPath(name));
}

CDocument* CWinApp::OpenDocumentPath(const std::string& path) {
  if (const std::vector<CMDIChildWnd*> shown = m_pMainWnd->FindChildren(path); !shown.empty()) {
    shown.front()->ActivateFrame();
    return &shown.front()->GetDocument();
  }
  std::unique_ptr<CDocument> document = m_template.createDocument();
  if (!document->OnOpenDocument(path)) return nullptr;
  CDocument* opened = document.get();
  std::unique_ptr<CFormView> view = m_template.createView(*opened);
  m_pMainWnd->AddChild(m_template.createFrame(), std::move(document), std::move(view));
  return opened;
}

void CWinApp::ReportOpenFailure(std::string_view path, std::error_code reason) const {
  messageBox(LoadString(AFX_IDP_FAILED_TO_OPEN_DOC) + '\n' + std::string(path) + ": " +
             reason.message());
}

void CWinApp::SetDialogBkColor() {
  const QColor grey(192, 192, 192);
  QPalette palette(grey, grey);
  palette.setColor(QPalette::Highlight, QColor(48, 100, 170));
  palette.setColor(QPalette::Disabled, QPalette::Highlight, Qt::gray);
  palette.setColor(QPalette::Disabled, QPalette::Base, grey);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
  }
  QApplication::setPalette(palette);
}

void CWinApp::OnHelp() {
  if (!m_helpWindow) m_helpWindow = createHelpWindow(m_resources.help);
  m_helpWindow->show();
  m_helpWindow->raise();
  m_helpWindow->activateWindow();
}

int runApplication(int argc, char** argv, const AppFactory& create) {
  return dos::runProgram(argc, argv, [&](dos::Arguments arguments, dos::Console console) {
    if (!hasDisplay()) {  // Qt would abort
      console.err.print("%s: no display to open a window on\n", dos::pathBase(argv[0]));
      return 1;
    }
    int nameOnly = 1;  // the other words are file names, not options for Qt
    const QApplication toolkit(nameOnly, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    return create({arguments.begin(), arguments.end()})->Run();
  });
}

}  // namespace classlib

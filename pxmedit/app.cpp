/*
 * Sets up the editor application, opens pictures directly or through the texture list of a model
 * file, and saves the open pictures in one planned run. InitInstance() starts the remote-control
 * service first; if that fails, it hands the start files over and ends, so the windows and
 * settings belong only to an instance whose service runs. The menu and the start-up list both open
 * files through OpenDocumentFile(), which leads to OpenPicture(). OnSaveAll() collects the
 * outputs, and SaveDocuments() has them planned together before it writes the first.
 */
#include "pxmedit/app.h"

#include <QApplication>
#include <QScopeGuard>

#include "mdiframe/fixed_child.h"
#include "mdiframe/main_frame.h"
#include "platform/classlib/message_box.h"
#include "platform/dos/file_system.h"
#include "platform/dos/path.h"
#include "platform/dos/text.h"
#include "pxmedit/dde/hand_over.h"
#include "pxmedit/help_page.h"
#include "pxmedit/preferences_dialog.h"
#include "pxmedit/remote_control.h"
#include "pxmedit/resource.h"
#include "pxmedit/save_plan.h"
#include "pxmedit/texture_list.h"
#include "pxmedit/view.h"

namespace pxmedit {

using namespace classlib;

namespace {

mdiframe::MenuExtras menuExtras() {
  return {.about = "&About Pxmedit...",
          .saving = {{ID_SAVE_ALL, "Sav&e All..."}},
          .settings = {{ID_PREFERENCES, "&Preferences..."}},
          .window = {{ID_PXM_LAYOUT, "PXM &layout..."}},
          .helpStyle = Menu::Style::atRight};
}

}  // namespace

CPxmeditApp::CPxmeditApp(const std::vector<std::string>& files)
    : CWinApp({"PXMEDIT.INI", strings(), help}),
      m_openDialog{CFileDialog::Kind::open, loadString(IDS_OPEN_FILTER)} {
  // Names become paths here, before OpenPicture() changes the current directory.
  for (const std::string& name : files) m_startFiles.push_back(documentPath(name));
  OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
  OnCommand(ID_SAVE_ALL, [this] { OnSaveAll(); });
  OnCommand(ID_PREFERENCES, [this] { OnPreferences(); });
  OnCommand(ID_APP_ABOUT, &OnAppAbout);
  OnCommand(
      ID_PXM_LAYOUT, [this] { m_layout.OnPxmLayout(); },
      [this](CCmdUI& state) { m_layout.OnUpdatePxmLayout(state); });
}

// Defined here, where RemoteControl is a complete type, as deleting it through its owning pointer
// requires.
CPxmeditApp::~CPxmeditApp() = default;

bool CPxmeditApp::InitInstance() {
  m_pDdeService = std::make_unique<RemoteControl>(*this);
  if (!m_pDdeService->Start()) {
    dde::handOver(ddeml::defaultDirectory(), m_startFiles);
    return false;
  }

  SetDialogBkColor();
  LoadStdProfileSettings();
  AddDocTemplate(CMultiDocTemplate::Of<CPxmeditDoc, mdiframe::CMDIFixedChildWnd, CPxmeditView>(
      *this, mdiframe::documentResources(menuExtras())));
  mdiframe::showMainFrame(*this,
                          std::make_unique<mdiframe::CMainFrame>(
                              *this, loadString(AFX_IDS_APP_TITLE), loadString(IDS_GREETING)),
                          menuExtras());
  ReadParams(GetProfile());
  // An instance that handed its files over never gets here, so ExitInstance() does not replace the
  // stored settings with values that were never read.
  m_paramsRead = true;

  for (const std::string& path : m_startFiles) {
    // Each file is wrapped on its own, so that an exception from one does not keep the next from
    // being tried.
    reportingExceptions([&] { OpenDocumentFile(path); });
  }
  if (!m_startFiles.empty()) GetMainWnd()->ActivateFrame();
  return true;
}

int CPxmeditApp::ExitInstance() {
  // The service was given a reference to this application, so it goes before the rest is wound up.
  m_pDdeService.reset();
  if (m_paramsRead) WriteParams(GetProfile());
  return CWinApp::ExitInstance();
}

CDocument* CPxmeditApp::OpenDocumentFile(std::string_view name) {
  const std::string path = documentPath(name);
  if (dos::endsWithIgnoreCase(path, ".msh")) {
    dos::InputFile file(path, dos::Mode::text);
    const auto textures = file ? readTextureList(file, path) : std::nullopt;
    // Checked after the reading, so it covers a failed open as well as a failed read. A .msh file
    // that gives neither an error nor a list falls through and is opened as a picture.
    if (file.error()) {
      ReportOpenFailure(path, file.error());
      return nullptr;
    }
    if (textures) {
      OpenTextures(path, *textures);
      // A texture list has no single document to return. Null therefore does not mean failure to a
      // caller, even when several pictures were opened.
      return nullptr;
    }
  }
  return OpenPicture(path);
}

void CPxmeditApp::OpenTextures(const std::string& modelPath,
                               const std::vector<std::string>& textures) {
  if (textures.empty()) messageBox(loadString(IDS_NO_TEXTURES));
  bool opened = false;
  for (const std::string& texture : textures) {
    // The |= calls OpenPicture() for each texture, whatever came before; a short-circuiting ||
    // would stop at the first success.
    opened |= OpenPicture(documentPath(texture)) != nullptr;
  }
  // The model is remembered only if at least one of its textures opened.
  if (opened) AddToRecentFileList(modelPath);
}

CDocument* CPxmeditApp::OpenPicture(const std::string& path) {
  CDocument* document = OpenDocumentPath(path);
  // The current directory follows the picture opened last, and stays as it was when opening fails.
  if (document != nullptr) dos::changeDir(dos::pathPrefix(document->GetPathName()));
  return document;
}

std::vector<CPxmeditView*> CPxmeditApp::GetViewList() const {
  std::vector<CPxmeditView*> views;
  for (const CMDIChildWnd* child : GetMainWnd()->GetChildren()) {
    // A child with another kind of view would make this cast throw. The one template registered in
    // InitInstance() creates CPxmeditView.
    views.push_back(&dynamic_cast<CPxmeditView&>(child->GetView()));
  }
  return views;
}

void CPxmeditApp::OnFileOpen() {
  if (m_openDialog.DoModal()) OpenDocumentFile(m_openDialog.pathName);
}

void CPxmeditApp::OnPreferences() { PreferencesDialog(*this).DoModal(); }

void CPxmeditApp::OnAppAbout() {
  mdiframe::CAboutDlg("About Pxmedit", loadString(IDS_GREETING)).DoModal();
}

void CPxmeditApp::OnSaveAll() {
  const std::optional<std::string> directory = chooseDirectory("Choose a directory");
  if (!directory) return;
  std::vector<Output> outputs;
  for (CPxmeditView* view : GetViewList()) {
    // Nothing has been written yet, so one view that refuses its input cancels the whole save.
    // Views handled before it have already applied theirs to their documents.
    if (!view->ExchangeAll(true) || !view->ApplyToDocument()) return;
    CPxmeditDoc& document = view->GetDocument();
    // The name depends on the destination type, which is why the view's input has to be applied
    // first.
    outputs.push_back({&document, dos::joinPath(*directory, outputName(document.GetPathName(),
                                                                       document.m_dst.type))});
  }
  SaveDocuments(outputs);
}

void CPxmeditApp::SaveDocuments(const std::vector<Output>& outputs) {
  std::vector<SaveRequest> requests;
  requests.reserve(outputs.size());
  for (const auto& [document, path] : outputs) {
    requests.push_back({document->GetPathName(), document->m_src, document->m_dst, path, document});
  }
  // The plan sees all requests at once, so a refusal comes before any file is touched.
  const SavePlan plan = planSave(requests);
  if (plan.refusal) return messageBox(*plan.refusal);

  ProgressDialog& progress = GetProgress();
  // Hides the dialog on each way out, including the early returns and an exception.
  const QScopeGuard hideProgress([this] { HideProgress(); });
  progress.SetTotal(plan.totalRows);
  std::uint64_t done = 0;
  for (const auto& [action, request] : plan.steps) {
    CPxmeditDoc& document = *request.document;
    if (action == SaveAction::patchOrigins) {
      if (!document.PatchPxmOrigins()) return;
      // Patching origins neither shows the dialog nor adds to the rows done.
      continue;
    }
    progress.SetSourceText(request.sourcePath);
    progress.SetDestinationText(request.outputPath);
    // The base is the sum of the heights already saved: after pictures of 200 and 300 rows the
    // third starts at 500.
    progress.SetBase(done);
    progress.SetProgress(0);
    ShowProgress();
    // A failed save ends the run. Files written by earlier steps remain.
    if (!document.OnSaveDocument(request.outputPath)) return;
    done += request.source.height;
  }
  // A run that only patches origins never shows the progress dialog, so this message tells the
  // user that something was done.
  if (plan.totalRows == 0) informationBox(loadString(IDS_ORIGINS_CHANGED));
}

ProgressDialog& CPxmeditApp::GetProgress() {
  // Made on first use and kept, so a later run finds the old texts and figures until it sets its
  // own.
  if (!m_pProgress) m_pProgress = new ProgressDialog;
  return *m_pProgress;
}

void CPxmeditApp::PumpMessages() {
  // Lets the windows repaint and react during a long job. Socket events are not lost but wait
  // until events are processed without this flag.
  QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

}  // namespace pxmedit

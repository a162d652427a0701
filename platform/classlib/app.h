// A window program: its texts, profile and recent files, its one kind of document and its main
// frame. It needs a QApplication, which runApplication() provides.
#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/classlib/command_target.h"
#include "platform/classlib/document.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/help_window.h"
#include "platform/classlib/profile.h"
#include "platform/classlib/recent_files.h"
#include "platform/classlib/string_table.h"

namespace classlib {

struct AppResources {
  std::string_view profileName;  ///< "PXMEDIT.INI"
  StringTable strings;           ///< With AFX_IDS_APP_TITLE, the caption of message boxes.
  HelpBook help;                 ///< What F1 shows.
};

/// A name as documents keep it: in full, and in the letter case that the disk has.
std::string documentPath(std::string_view name);

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(const AppResources& resources);
  ~CWinApp() override;

  /// InitInstance, the event loop until the main frame closes, ExitInstance: the exit status.
  int Run();

  /// False ends the program at once.
  virtual bool InitInstance() = 0;
  /// Destroys the windows and saves the profile. Returns the exit status.
  virtual int ExitInstance();

  /// Opens a file, or activates the window that shows it already. None after a message.
  virtual CDocument* OpenDocumentFile(std::string_view name);
  /// The same for a name that documentPath() has made.
  CDocument* OpenDocumentPath(const std::string& path);
  void ReportOpenFailure(std::string_view path, std::error_code reason) const;

  [[nodiscard]] StringTable GetStrings() const { return m_resources.strings; }
  [[nodiscard]] std::string LoadString(int id) const { return loadString(GetStrings(), id); }
  [[nodiscard]] Profile& GetProfile() { return m_profile; }

  void AddToRecentFileList(const std::string& path) { m_recentFiles.add(path); }
  [[nodiscard]] const std::vector<std::string>& GetRecentFiles() const {
    return m_recentFiles.paths();
  }

  [[nodiscard]] const CMultiDocTemplate& GetDocTemplate() const { return m_template; }

  /// None until SetMainWnd.
  [[nodiscard]] CMDIFrameWnd* GetMainWnd() const { return m_pMainWnd.get(); }
  void SetMainWnd(std::unique_ptr<CMDIFrameWnd> frame) { m_pMainWnd = std::move(frame); }

 protected:
  /// Light grey with black text.
  static void SetDialogBkColor();
  /// Reads the recent-file list.
  void LoadStdProfileSettings() { m_recentFiles.read(m_profile); }
  /// Before the main frame is loaded.
  void AddDocTemplate(CMultiDocTemplate docTemplate) { m_template = std::move(docTemplate); }

 private:
  void OnHelp();

  AppResources m_resources;
  Profile m_profile;
  RecentFileList m_recentFiles;
  CMultiDocTemplate m_template;
  std::unique_ptr<CMDIFrameWnd> m_pMainWnd;
  QPointer<QWidget> m_helpWindow;
};

/// Makes the application, given the words that follow the program's name.
using AppFactory = std::function<std::unique_ptr<CWinApp>(std::vector<std::string>)>;

/// The whole of a window program's `main`.
int runApplication(int argc, char** argv, const AppFactory& create);

}  // namespace classlib

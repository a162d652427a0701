// The image tool: start-up, opening files, and the commands that act on all documents at once.
#pragma once

#include <QPointer>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/app.h"
#include "platform/classlib/file_dialog.h"
#include "pxmedit/layout_command.h"
#include "pxmedit/preferences.h"
#include "pxmedit/progress_dialog.h"

namespace pxmedit {

class CPxmeditDoc;
class CPxmeditView;
class RemoteControl;

class CPxmeditApp : public classlib::CWinApp, public Preferences {
 public:
  /// `files` are to be opened at start; they count from the directory that is current now.
  explicit CPxmeditApp(const std::vector<std::string>& files = {});
  ~CPxmeditApp() override;

  /// When the program is running already, hands the files to it and returns false, or throws.
  bool InitInstance() override;
  int ExitInstance() override;

  /// A model description opens the textures that it names, and gives no document.
  classlib::CDocument* OpenDocumentFile(std::string_view name) override;

  /// Every open form, oldest first.
  [[nodiscard]] std::vector<CPxmeditView*> GetViewList() const;

  struct Output {
    CPxmeditDoc* document;
    std::string path;
  };

  /// Converts or patches each document by its records, up to the first failure. If any of the
  /// outputs would destroy something, it says so and writes nothing.
  void SaveDocuments(const std::vector<Output>& outputs);

  /// Made on first use and kept.
  ProgressDialog& GetProgress();
  void ShowProgress() { GetProgress().show(); }
  void HideProgress() { GetProgress().hide(); }
  [[nodiscard]] bool IsConverting() const { return m_pProgress && m_pProgress->isVisible(); }

  /// Between two rows: lets windows repaint and Abort be pressed. Requests of other programs wait.
  static void PumpMessages();

 private:
  void OpenTextures(const std::string& modelPath, const std::vector<std::string>& textures);
  /// A path that documentPath() has made.
  classlib::CDocument* OpenPicture(const std::string& path);

  void OnFileOpen();
  void OnPreferences();
  static void OnAppAbout();
  void OnSaveAll();

  std::vector<std::string> m_startFiles;
  bool m_paramsRead = false;
  classlib::CFileDialog m_openDialog;
  LayoutCommand m_layout{*this};
  std::unique_ptr<RemoteControl> m_pDdeService;
  QPointer<ProgressDialog> m_pProgress;  // the main frame owns it
};

}  // namespace pxmedit

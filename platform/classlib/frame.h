// The main window of a multiple-document program. It offers each command to the active view, to
// itself and to the application, in that order; a command that none of them has is disabled.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/child_frame.h"
#include "platform/classlib/command_target.h"
#include "platform/classlib/menu.h"
#include "platform/dos/file_system.h"

class QMdiArea;

namespace classlib {

class CStatusBar;
class CWinApp;

class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
 public:
  explicit CMDIFrameWnd(CWinApp& app);
  ~CMDIFrameWnd() override;

  /// Takes the title, and the menus for when no document is open; then runs OnCreate.
  void LoadFrame(std::string_view title, FrameResources resources);

  /// Runs a command unless it is disabled, and tells whether it ran.
  bool SendCommand(int id);
  CCmdUI GetCommandState(int id);

  /// The status bar's message, as it stands: an empty text leaves the bar blank.
  void SetMessageText(std::string_view text);
  /// A string of the table, such as AFX_IDS_IDLEMESSAGE ("Ready").
  void SetMessageText(int id);

  /// The bar ID_VIEW_TOOLBAR or ID_VIEW_STATUS_BAR, if the frame has it.
  [[nodiscard]] QWidget* GetControlBar(int id) const;

  void AddChild(std::unique_ptr<CMDIChildWnd> child, std::unique_ptr<CDocument> document,
                std::unique_ptr<CFormView> view);
  /// The document windows, oldest first.
  [[nodiscard]] std::vector<CMDIChildWnd*> GetChildren() const;
  /// The document windows that show the file at `path`, a name as documents keep it, oldest
  /// first. However many are open, a missing file costs one look at the disk, and an open one a
  /// few.
  [[nodiscard]] std::vector<CMDIChildWnd*> FindChildren(std::string_view path);
  [[nodiscard]] CMDIChildWnd* GetActiveChild() const;

  /// Brings the frame to the top, restored if it was minimised.
  void ActivateFrame();

 protected:
  /// Before the frame is first shown.
  virtual void OnCreate() {}
  /// When it closes.
  virtual void OnDestroy() {}
  /// This version activates the frame and opens each file.
  virtual void OnDropFiles(const std::vector<std::string>& paths);

  void CreateToolBar(std::span<const MenuItem> buttons);
  void CreateStatusBar();

  [[nodiscard]] CWinApp& GetApp() const { return m_app; }

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  std::vector<CCmdTarget*> Route();
  void AddBarCommand(int id);
  QAction* AddAction(QWidget& owner, const MenuItem& item);
  void AddAccelerators(std::span<const Accelerator> accelerators);
  void FollowActiveChild();
  void SetMenus(const FrameResources& resources);
  void FillMenu(QMenu& menu, std::span<const MenuItem> items);
  /// Each shortened to about `width`.
  void AddRecentFiles(QMenu& menu, int width);
  void AddWindowList(QMenu& menu);
  void ArrangeIcons();
  /// Each window whose document's file is still where it was when the table was made, or none
  /// when the table may be out of date.
  std::optional<std::vector<CMDIChildWnd*>> FindIndexedChildren(dos::FileId file) const;
  void IndexChildren();

  CWinApp& m_app;
  QMdiArea* m_client;
  CStatusBar* m_wndStatusBar = nullptr;
  std::string m_title;
  FrameResources m_resources;
  const FrameResources* m_shownResources = nullptr;
  /// The document windows by the file that each showed when last looked at.
  std::multimap<dos::FileId, QPointer<CMDIChildWnd>> m_childrenByFile;
};

}  // namespace classlib

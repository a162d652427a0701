// What the main frames of the kit's window programs have in common: menus, accelerators, toolbar,
// status bar, the box at start, the About box, and the way the frame comes up.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mdiframe/cont_frame.h"
#include "mdiframe/ids.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/menu.h"

namespace mdiframe {

/// Where a program's menus differ from the common ones.
struct MenuExtras {
  std::string_view about;                    ///< "&About Pxmedit..."
  std::vector<classlib::MenuItem> saving;    ///< In File, after Save As.
  std::vector<classlib::MenuItem> settings;  ///< In File, a group of their own.
  std::vector<classlib::MenuItem> window;    ///< In Window, a group of their own.
  classlib::Menu::Style helpStyle = classlib::Menu::Style::normal;
};

/// While no document is open, and while one is. New, Save, New Window, Print and the Edit
/// commands have no handlers, which keeps them disabled.
classlib::FrameResources mainFrameResources(const MenuExtras& extras);
classlib::FrameResources documentResources(const MenuExtras& extras);

class CMainFrame : public CContMDIFrameWnd {
 public:
  /// `caption` and `greeting` make the box that comes up before the frame does.
  CMainFrame(classlib::CWinApp& app, std::string caption, std::string greeting);

 protected:
  void OnCreate() override;

 private:
  std::string m_caption;
  std::string m_greeting;
};

/// Loads the frame, restores its placement and the current directory, shows it and makes it the
/// application's main window.
void showMainFrame(classlib::CWinApp& app, std::unique_ptr<CContMDIFrameWnd> frame,
                   const MenuExtras& extras);

class CAboutDlg : public classlib::CDialog {
 public:
  CAboutDlg(std::string_view caption, std::string_view text);
};

}  // namespace mdiframe

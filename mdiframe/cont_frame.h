// A main frame that continues where the last run ended: its placement, its two bars and the
// current directory are kept in the program's profile.
#pragma once

#include <QRect>

#include <string>

#include "platform/classlib/frame.h"

namespace mdiframe {

/// The numbers that the profile holds as "showCmd".
enum class ShowCommand { normal = 1, minimized = 2, maximized = 3 };

class CContMDIFrameWnd : public classlib::CMDIFrameWnd {
 public:
  using CMDIFrameWnd::CMDIFrameWnd;

  /// Call it once the bars exist, and show the frame with the result.
  ShowCommand RestorePlacement();
  void ShowWindow(ShowCommand command);

  /// For a profile that holds no placement or no directory.
  QRect m_rcDefault{100, 100, 700, 500};
  std::string m_strDefaultDir = "\\";

 protected:
  void OnDestroy() override;

 private:
  bool m_restoreToMaximized = false;
};

}  // namespace mdiframe

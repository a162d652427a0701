/*
 * Keeps a frame window's placement, its bars' visibility and the current directory in the
 * application's profile from one run to the next. OnDestroy writes the entries that
 * RestorePlacement reads back. RestorePlacement sets the geometry but does not show the window: it
 * returns a command of the kind ShowWindow takes, and ShowWindow relies on the
 * m_restoreToMaximized set there.
 */
#include "mdiframe/cont_frame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/classlib/app.h"
#include "platform/dos/file_system.h"
#include "platform/dos/format.h"
#include "platform/dos/scanner.h"

namespace mdiframe {
namespace {

constexpr std::string_view section = "Window size";
constexpr std::string_view rectKey = "Rect";
constexpr std::string_view showCmdKey = "showCmd";
constexpr std::string_view flagsKey = "flags";
constexpr std::string_view miscSection = "Misc";
constexpr std::string_view dirKey = "currentDirectory";

constexpr std::pair<int, std::string_view> barKeys[] = {
    {classlib::ID_VIEW_TOOLBAR, "tool"},
    {classlib::ID_VIEW_STATUS_BAR, "status"},
};

// Bit in the stored flags: a minimised window goes back to maximised, not to its normal size.
constexpr int restoreToMaximizedFlag = 2;
/// Beside ShowCommand::minimized, two more commands ask for an icon.
constexpr int minimizeCommand = 6;
constexpr int minimizeInactiveCommand = 7;

/// "left,top,right,bottom". The four numbers after them place the minimised and the maximised
/// window, which here is the window manager's business.
std::optional<QRect> parseRect(std::string_view text) {
  dos::Scanner scanner(text);
  std::array<std::int32_t, 4> edges{};
  for (std::int32_t& edge : edges) {
    // Holding each edge to 16 bits keeps the subtractions below from overflowing.
    if (!scanner.read(edge) || !std::in_range<std::int16_t>(edge)) return std::nullopt;
    scanner.literal(",");
  }
  const auto [left, top, right, bottom] = edges;
  if (right <= left || bottom <= top) return std::nullopt;
  return QRect(left, top, right - left, bottom - top);
}

// Numbers not recognised here fall back to normal, so an odd entry still shows a window.
ShowCommand toShowCommand(int number) {
  if (number == static_cast<int>(ShowCommand::maximized)) return ShowCommand::maximized;
  const bool icon = number == static_cast<int>(ShowCommand::minimized) ||
                    number == minimizeCommand || number == minimizeInactiveCommand;
  return icon ? ShowCommand::minimized : ShowCommand::normal;
}

}  // namespace

ShowCommand CContMDIFrameWnd::RestorePlacement() {
  const classlib::Profile& profile = GetApp().GetProfile();
  setGeometry(parseRect(profile.getString(section, rectKey)).value_or(m_rcDefault));
  m_restoreToMaximized = (profile.getInt(section, flagsKey, 0) & restoreToMaximizedFlag) != 0;
  for (const auto& [id, key] : barKeys) {
    if (QWidget* bar = GetControlBar(id)) bar->setVisible(profile.getInt(section, key, 1) != 0);
  }
  const std::string directory = profile.getString(miscSection, dirKey);
  dos::changeDir(directory.empty() ? m_strDefaultDir : directory);
  return toShowCommand(profile.getInt(section, showCmdKey, 1));
}

void CContMDIFrameWnd::ShowWindow(ShowCommand command) {
  const bool minimized = command == ShowCommand::minimized;
  Qt::WindowStates state;
  state.setFlag(Qt::WindowMinimized, minimized);
  // Both states are set for an icon that is to reopen maximised.
  state.setFlag(Qt::WindowMaximized,
                command == ShowCommand::maximized || (minimized && m_restoreToMaximized));
  setWindowState(state);
  show();
}

void CContMDIFrameWnd::OnDestroy() {
  classlib::Profile& profile = GetApp().GetProfile();
  // While the window is maximised or minimised, the size to return to is stored, not the present
  // one.
  const QRect rect = normalGeometry().isValid() ? normalGeometry() : geometry();
  // The right edge is x plus width, as parseRect expects; QRect::right() would be one less. At
  // 10,20 a window of 640 by 480 gives 10,20,650,500.
  profile.writeString(section, rectKey,
                      dos::format("%d,%d,%d,%d,0,0,-1,-1", rect.x(), rect.y(),
                                  rect.x() + rect.width(), rect.y() + rect.height()));
  ShowCommand command = isMaximized() ? ShowCommand::maximized : ShowCommand::normal;
  // Comes second because a minimised window can be maximised too; the flag below then records
  // that.
  if (isMinimized()) command = ShowCommand::minimized;
  profile.writeInt(section, showCmdKey, static_cast<int>(command));
  profile.writeInt(section, flagsKey, isMaximized() ? restoreToMaximizedFlag : 0);
  for (const auto& [id, key] : barKeys) {
    // isHidden tells whether the bar itself was hidden; isVisible would also be false when the
    // frame is not showing.
    if (const QWidget* bar = GetControlBar(id)) profile.writeInt(section, key, !bar->isHidden());
  }
  if (const auto directory = dos::fullPath(".")) {
    profile.writeString(miscSection, dirKey, *directory);
  }
  CMDIFrameWnd::OnDestroy();
}

}  // namespace mdiframe

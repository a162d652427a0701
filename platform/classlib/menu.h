// Menus and accelerators as data, and the Qt actions that stand for their commands.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/classlib/command_target.h"
#include "platform/classlib/ids.h"

class QAction;
class QWidget;

namespace classlib {

struct MenuItem {
  int id = ID_SEPARATOR;
  std::string_view text;  ///< '&' marks the key; what follows a tab is only shown.
};

struct Menu {
  enum class Style { normal, grayed, atRight };

  std::string_view title;
  std::vector<MenuItem> items;
  Style style = Style::normal;
};

struct Accelerator {
  std::string_view keys;  ///< "Ctrl+O"
  int id;
};

struct FrameResources {
  std::vector<Menu> menus;
  std::vector<Accelerator> accelerators;
};

/// An action of `owner` that shows `text`, is named by the command's number, and calls `run`.
QAction* addCommandAction(QWidget& owner, int id, std::string_view text, std::function<void()> run);

/// Makes an action look as its command's state says.
void applyState(QAction& action, const CCmdUI& state);

}  // namespace classlib

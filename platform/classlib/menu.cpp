/*
 * Creates the Qt action for a command and later brings it in line with the command's state.
 */
#include "platform/classlib/menu.h"

#include <QAction>
#include <QWidget>

#include <utility>

#include "platform/classlib/qt_text.h"

namespace classlib {

QAction* addCommandAction(QWidget& owner, int id, std::string_view text,
                          std::function<void()> run) {
  auto* action = new QAction(toQt(text), &owner);
  action->setObjectName(QString::number(id));
  QObject::connect(action, &QAction::triggered, &owner, std::move(run));
  owner.addAction(action);
  return action;
}

void applyState(QAction& action, const CCmdUI& state) {
  action.setEnabled(state.enabled);
  if (state.checked) {
    action.setCheckable(true);
    // Emits toggled, not triggered, so an update does not run the command. Without a check state
    // the action's mark stays as it was.
    action.setChecked(*state.checked);
  }
}

}  // namespace classlib

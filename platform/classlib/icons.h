// The pictures of the toolbar and of the programs, drawn as lines so that they suit any screen.
#pragma once

#include <QIcon>

namespace classlib {

/// An empty icon for a command that has none.
QIcon commandIcon(int id);

QIcon applicationIcon();

}  // namespace classlib

// Something that handles commands: a table from a command's number to what it does, and to what
// its menu item and toolbar button should look like.
#pragma once

#include <functional>
#include <map>
#include <optional>

namespace classlib {

/// The state of a command, which its update handler may change.
struct CCmdUI {
  bool enabled = true;
  std::optional<bool> checked;
};

class CCmdTarget {
 public:
  using Handler = std::function<void()>;
  using UpdateHandler = std::function<void(CCmdUI&)>;

  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  /// Enters a command. The update handler runs when its menu opens and before its key acts; for
  /// a toolbar button it also runs whenever the program is idle.
  void OnCommand(int id, Handler handler, UpdateHandler update = {});

  /// Runs the handler; false when there is none. What it throws is shown in a message box.
  bool RunCommand(int id);

  /// Runs the update handler, if any; false when the command is not this target's.
  bool UpdateCommand(int id, CCmdUI& state);

 private:
  struct Entry {
    Handler handler;
    UpdateHandler update;
  };
  std::map<int, Entry> m_commands;
};

}  // namespace classlib

#include "platform/classlib/command_target.h"

#include <utility>

#include "platform/classlib/message_box.h"

namespace classlib {

void CCmdTarget::OnCommand(int id, Handler handler, UpdateHandler update) {
  m_commands[id] = {std::move(handler), std::move(update)};
}

bool CCmdTarget::RunCommand(int id) {
  const auto entry = m_commands.find(id);
  if (entry == m_commands.end()) return false;
  reportingExceptions(entry->second.handler);
  return true;
}

bool CCmdTarget::UpdateCommand(int id, CCmdUI& state) {
  const auto entry = m_commands.find(id);
  if (entry == m_commands.end()) return false;
  if (entry->second.update) entry->second.update(state);
  return true;
}

}  // namespace classlib

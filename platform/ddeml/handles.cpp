#include "platform/ddeml/handles.h"

#include <utility>

#include "platform/dos/text.h"

namespace ddeml {

HSZ Handles::CreateStringHandle(std::string_view text) {
  if (text.empty()) return 0;
  for (auto& [handle, name] : m_names) {
    if (!dos::equalsIgnoreCase(name.text, text)) continue;
    ++name.references;
    return handle;
  }
  return m_names.emplace(NextHandle(), Name{std::string(text), 1}).first->first;
}

bool Handles::KeepStringHandle(HSZ name) {
  const auto found = m_names.find(name);
  if (found == m_names.end()) return false;
  ++found->second.references;
  return true;
}

bool Handles::FreeStringHandle(HSZ name) {
  const auto found = m_names.find(name);
  if (found == m_names.end()) return false;
  if (--found->second.references == 0) m_names.erase(found);
  return true;
}

std::string Handles::QueryString(HSZ name) const {
  const auto found = m_names.find(name);
  return found != m_names.end() ? found->second.text : std::string();
}

HDDEDATA Handles::CreateDataHandle(Data data) {
  return m_data.emplace(NextHandle(), std::move(data)).first->first;
}

const Data* Handles::AccessData(HDDEDATA data) const {
  const auto found = m_data.find(data);
  return found != m_data.end() ? &found->second : nullptr;
}

void Handles::FreeAllHandles() {
  m_names.clear();
  m_data.clear();
}

}  // namespace ddeml

/*
 * Keeps an instance's map of live conversations in step with the objects, which enter it in Attach
 * and leave it in Detach.
 */
#include "pxmedit/dde/conversation.h"

#include <utility>

namespace dde {

CDDEConv* CDDEInstance::FindConversation(HCONV conversation) const {
  const auto found = m_convMap.find(conversation);
  return found != m_convMap.end() ? found->second : nullptr;
}

bool CDDEConv::Disconnect() {
  if (m_hConv == 0) return true;
  const bool ended = m_owner.Disconnect(m_hConv);
  // This happens even when the library reports a failure: the map holds a plain pointer, which
  // must not outlive the object.
  Detach();
  return ended;
}

void CDDEConv::Attach(HCONV conversation, HSZ topic, HSZ service) {
  m_hConv = conversation;
  m_hszTopic = topic;
  m_hszService = service;
  m_owner.KeepStringHandle(topic);
  m_owner.KeepStringHandle(service);
  m_owner.m_convMap[conversation] = this;
}

void CDDEConv::Detach() {
  m_owner.m_convMap.erase(std::exchange(m_hConv, 0));
  m_owner.FreeStringHandle(std::exchange(m_hszTopic, 0));
  m_owner.FreeStringHandle(std::exchange(m_hszService, 0));
}

}  // namespace dde

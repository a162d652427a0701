/*
 * Client side of DDE: one callback receives the transactions and passes them on to the
 * conversation that their handle names. Conversations start in Connect.
 */
#include "pxmedit/dde/client.h"

#include <utility>

namespace dde {

using namespace ddeml;

CDDEClient::CDDEClient(std::string directory) : CDDEInstance(std::move(directory)) { Initialize(); }

void CDDEClient::Initialize() {
  Instance::Initialize(
      [this](const Transaction& transaction) { return ClientCallback(transaction); });
}

std::uint32_t CDDEClient::ClientCallback(const Transaction& transaction) {
  const auto& [type, format, handle, first, second, data, value, status] = transaction;
  if (type == XTYP_REGISTER) OnDdeRegister(first, second);
  if (type == XTYP_UNREGISTER) OnDdeUnregister(first, second);

  // Server registrations are reported above, before this lookup, so they need no conversation. The
  // cast also gives null for a conversation of another kind, which is then ignored.
  auto* conversation = dynamic_cast<CDDEClientConv*>(FindConversation(handle));
  if (conversation == nullptr) return 0;
  switch (type) {
    case XTYP_ADVDATA:
      return conversation->OnDdeAdvData(first, second, data);
    case XTYP_XACT_COMPLETE:
      conversation->OnDdeXactComplete(first, second, data, value, status);
      return 0;
    case XTYP_DISCONNECT:
      conversation->OnDdeDisconnect();
      return 0;
    default:
      return 0;
  }
}

HCONV CDDEClientConv::Connect(std::string_view service, std::string_view topic, Timeout timeout) {
  Disconnect();
  const ScopedString topicName(m_owner, topic);
  const ScopedString serviceName(m_owner, service);
  const HCONV conversation = m_owner.Connect(serviceName.get(), topicName.get(), timeout);
  // The old conversation is already closed, so a failed attempt attaches nothing and returns 0.
  // Attach takes the topic first, Connect the service.
  if (conversation != 0) Attach(conversation, topicName.get(), serviceName.get());
  return conversation;
}

}  // namespace dde

/*
 * Sorts the library's transactions into virtual calls, on the server for names and new
 * conversations, and on the conversation's object for the rest. A confirmed connection may get an
 * object, which m_conversations owns and the base's map finds by its handle; both entries go when
 * the partner disconnects. A transaction for a handle without an object is answered with 0.
 */
#include "pxmedit/dde/server.h"

#include <utility>

namespace dde {

using namespace ddeml;

CDDEServerConv::CDDEServerConv(CDDEServer& server) : CDDEConv(server) {}

CDDEServer::CDDEServer(std::string directory) : CDDEInstance(std::move(directory)) { Initialize(); }

void CDDEServer::Initialize() {
  // The old conversations go first, since their destructors still call the library to disconnect.
  m_conversations.clear();
  Instance::Initialize(
      [this](const Transaction& transaction) { return ServerCallback(transaction); });
}

void CDDEServer::OnDdeRegister(HSZ baseName, HSZ instanceName) {
  // These references are held until OnDdeUnregister gives them back, so the two overrides have to
  // stay a pair.
  KeepStringHandle(baseName);
  KeepStringHandle(instanceName);
}

void CDDEServer::OnDdeUnregister(HSZ baseName, HSZ instanceName) {
  FreeStringHandle(baseName);
  FreeStringHandle(instanceName);
}

std::uint32_t CDDEServer::ServerCallback(const Transaction& transaction) {
  const HSZ first = transaction.first;
  const HSZ second = transaction.second;
  switch (transaction.type) {
    case XTYP_CONNECT:
      return OnDdeConnect(first, second);
    case XTYP_WILDCONNECT:
      return OnDdeWildConnect(transaction.format, first, second);
    case XTYP_CONNECT_CONFIRM:
      if (std::unique_ptr<CDDEServerConv> conversation = OnDdeConnectConfirm(first, second)) {
        // Attach comes before the move, which leaves the local pointer empty.
        conversation->Attach(transaction.conversation, first, second);
        m_conversations[transaction.conversation] = std::move(conversation);
      }
      return 0;
    case XTYP_REGISTER:
      OnDdeRegister(first, second);
      return 0;
    case XTYP_UNREGISTER:
      OnDdeUnregister(first, second);
      return 0;
    default:
      return ConversationCallback(transaction);
  }
}

std::uint32_t CDDEServer::ConversationCallback(const Transaction& transaction) {
  const auto& [type, format, handle, topic, item, data, value, status] = transaction;
  auto* conversation = dynamic_cast<CDDEServerConv*>(FindConversation(handle));
  if (conversation == nullptr) return 0;
  switch (type) {
    case XTYP_REQUEST:
      return conversation->OnDdeRequest(format, topic, item);
    case XTYP_EXECUTE:
      return conversation->OnDdeExecute(topic, data);
    case XTYP_POKE:
      return conversation->OnDdePoke(topic, item, data);
    case XTYP_ADVSTART:
      return conversation->OnDdeAdvStart(topic, item);
    case XTYP_ADVREQ:
      return conversation->OnDdeAdvReq(format, topic, item, value);
    case XTYP_ADVSTOP:
      conversation->OnDdeAdvStop(topic, item);
      return 0;
    case XTYP_DISCONNECT:
      // The object detaches first, which sets its own handle to 0; its destructor, run by the
      // erase, then finds nothing left to disconnect.
      conversation->OnDdeDisconnect();
      m_conversations.erase(handle);
      return 0;
    default:
      return 0;
  }
}

}  // namespace dde

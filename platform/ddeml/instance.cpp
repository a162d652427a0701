// What clients and servers have in common.
#include "platform/ddeml/instance.h"

#include <algorithm>
#include <utility>

namespace ddeml {
namespace {

constexpr std::uint32_t directoryKey = 0;  // the poller knows the rest by their handles

}  // namespace

void Instance::Initialize(Callback callback) {
  Uninitialize();
  m_callback = std::move(callback);
  m_directory.emplace(m_directoryPath);
  m_poller.Watch(m_directory->changeDescriptor(), directoryKey, Poller::Interest::reading);
}

void Instance::Uninitialize() {
  for (const auto& [key, service] : m_services) m_directory->Remove(service.name);
  m_services.clear();
  m_conversations.clear();
  m_announced.clear();
  m_directory.reset();
  FreeAllHandles();
}

void Instance::Dispatch() {
  for (const std::uint32_t key : m_poller.Ready()) {
    if (key == directoryKey) {
      ReportRegistrations();
    } else if (const auto service = m_services.find(key); service != m_services.end()) {
      Accept(service->second);
    } else if (const auto found = m_conversations.find(key); found != m_conversations.end()) {
      const ConversationPtr conversation = found->second;
      Advance(*conversation);
    }
  }
}

bool Instance::Disconnect(HCONV conversation) {
  const ConversationPtr found = Find(conversation);
  if (!found) return false;
  m_conversations.erase(conversation);
  Watch(*found);
  return true;
}

bool Instance::EnableCallback(bool enable, HCONV conversation) {
  if (conversation == 0) {
    m_enabled = enable;
  } else if (const ConversationPtr found = Find(conversation)) {
    found->enabled = enable;
  } else {
    return false;
  }
  // Lines that were read before the pause would wake nobody.
  for (const auto& [handle, each] : m_conversations) Watch(*each, /*soon=*/true);
  return true;
}

std::optional<ConvInfo> Instance::QueryConvInfo(HCONV conversation, std::uint32_t transaction) {
  const std::uint32_t* user = UserHandle(conversation, transaction);
  if (user == nullptr) return std::nullopt;
  ConvInfo info = Find(conversation)->info;
  info.user = *user;
  return info;
}

bool Instance::SetUserHandle(HCONV conversation, std::uint32_t transaction, std::uint32_t user) {
  std::uint32_t* place = UserHandle(conversation, transaction);
  if (place != nullptr) *place = user;
  return place != nullptr;
}

std::uint32_t* Instance::UserHandle(HCONV conversation, std::uint32_t transaction) {
  const ConversationPtr found = Find(conversation);
  if (!found) return nullptr;
  if (transaction == QID_SYNC) return &found->info.user;
  const auto pending = std::ranges::find(found->pending, transaction, &Pending::number);
  if (pending != found->pending.end()) return &pending->user;
  Fail(DMLERR_INVALIDPARAMETER);
  return nullptr;
}

bool Instance::Fail(Error error) {
  m_lastError = error;
  return false;
}

Instance::ConversationPtr Instance::Find(HCONV conversation) {
  const auto found = m_conversations.find(conversation);
  if (found != m_conversations.end()) return found->second;
  Fail(DMLERR_NO_CONV_ESTABLISHED);
  return nullptr;
}

Instance::ConversationPtr Instance::Open(dos::Descriptor socket, ConvInfo info) {
  auto conversation = std::make_shared<Conversation>(
      Conversation{NextHandle(), Link(std::move(socket)), std::move(info)});
  m_conversations.emplace(conversation->handle, conversation);
  Watch(*conversation);
  return conversation;
}

bool Instance::IsOpen(const Conversation& conversation) const {
  return m_conversations.contains(conversation.handle);
}

bool Instance::MayCallBack(const Conversation& conversation) const {
  return m_enabled && conversation.enabled && !conversation.inCallback && IsOpen(conversation);
}

// A socket can nearly always be written to, so watching for that gives it a turn soon.
void Instance::Watch(const Conversation& conversation, bool soon) const {
  using enum Poller::Interest;
  const Poller::Interest wanted = soon || conversation.link.sending() ? writing : reading;
  m_poller.Watch(conversation.link.descriptor(), conversation.handle,
                 MayCallBack(conversation) ? wanted : none);
}

void Instance::Advance(Conversation& conversation) {
  if (!MayCallBack(conversation)) return;
  Link& link = conversation.link;
  link.Transfer();
  while (MayCallBack(conversation)) {
    const std::optional<std::string> line = link.TakeLine();
    if (!line) break;
    conversation.inCallback = true;
    Watch(conversation);
    if (const std::optional<Message> message = decode(*line); !message) {
      if (!conversation.info.client) link.Send(encode({Verb::error}));
      link.StopReading();
    } else if (conversation.info.client) {
      Receive(conversation, *message);
    } else {
      link.Send(encode(Serve(conversation, *message)));
    }
    conversation.inCallback = false;
  }
  if (MayCallBack(conversation) && link.finished()) {
    conversation.inCallback = true;
    Watch(conversation);
    if (!conversation.info.topic.empty()) Call(conversation, {XTYP_DISCONNECT});
    m_conversations.erase(conversation.handle);
  }
  Watch(conversation);
}

// The end of a service is reported only if its start was, so that the two calls come in pairs.
void Instance::ReportRegistrations() {
  for (const auto& [service, added] : m_directory->TakeChanges()) {
    const bool news = added ? m_announced.insert(service).second : m_announced.erase(service) != 0;
    if (!news) continue;
    const ScopedString name(*this, service);
    m_callback({.type = added ? XTYP_REGISTER : XTYP_UNREGISTER,
                .first = name.get(),
                .second = name.get()});
  }
}

std::uint32_t Instance::Call(const Conversation& conversation, Transaction transaction,
                             std::string_view second) {
  const ScopedString topic(*this, conversation.info.topic);
  const ScopedString secondName(*this, second);
  transaction.conversation = conversation.handle;
  transaction.first = topic.get();
  transaction.second = secondName.get();
  return m_callback(transaction);
}

std::uint32_t Instance::CallWithData(const Conversation& conversation, TransactionType type,
                                     const Message& message) {
  const HDDEDATA data = CreateDataHandle({message.data, message.format});
  const std::uint32_t flags =
      Call(conversation, {.type = type, .format = message.format, .data = data}, message.name);
  FreeDataHandle(data);
  return flags;
}

}  // namespace ddeml

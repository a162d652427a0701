// The server's half of an instance.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ddeml/instance.h"
#include "platform/dos/byte_order.h"
#include "platform/dos/text.h"

namespace ddeml {
namespace {

constexpr std::size_t maxConversations = 64;

Message answerWith(std::uint32_t flags) {
  if ((flags & DDE_FACK) != 0) return {Verb::ok};
  return {(flags & DDE_FBUSY) != 0 ? Verb::busy : Verb::no};
}

}  // namespace

bool Instance::NameService(HSZ service, NameCommand command) {
  const std::string name = QueryString(service);
  if (!m_directory || name.empty() || name.find('/') != name.npos) {
    return Fail(DMLERR_INVALIDPARAMETER);
  }
  if (command == DNS_UNREGISTER) {
    const auto held = std::ranges::find_if(m_services, [&](const auto& entry) {
      return dos::equalsIgnoreCase(entry.second.name, name);
    });
    if (held == m_services.end()) return Fail(DMLERR_INVALIDPARAMETER);
    m_directory->Remove(name);
    m_services.erase(held);
    return true;
  }
  dos::Descriptor listener = m_directory->Listen(name, m_systemError);
  if (!listener) {
    return Fail(m_systemError == std::errc::address_in_use ? DMLERR_NAME_TAKEN : DMLERR_SYS_ERROR);
  }
  const std::uint32_t key = NextHandle();
  m_poller.Watch(listener.get(), key, Poller::Interest::reading);
  m_services.emplace(key, Service{name, std::move(listener)});
  return true;
}

bool Instance::PostAdvise(HSZ topic, HSZ item) {
  struct Loop {
    ConversationPtr conversation;
    std::string item;
    Format format;
  };
  const auto matches = [this](HSZ wanted, std::string_view name) {
    return wanted == 0 || dos::equalsIgnoreCase(QueryString(wanted), name);
  };
  std::vector<Loop> loops;
  for (const auto& [handle, conversation] : m_conversations) {
    if (!matches(topic, conversation->info.topic)) continue;
    for (const auto& [name, format] : conversation->adviseLoops) {
      if (matches(item, name)) loops.push_back({conversation, name, format});
    }
  }

  auto toCome = static_cast<std::uint32_t>(loops.size());
  for (const auto& [conversation, name, format] : loops) {
    const std::optional<Data> data = TakeData(
        Call(*conversation, {.type = XTYP_ADVREQ, .format = format, .value = --toCome}, name));
    if (data) conversation->link.Send(encode({Verb::data, name, data->bytes, data->format}));
    Watch(*conversation);
  }
  return true;
}

// Callers that have gone silent cannot keep others out: the oldest one makes room.
void Instance::Accept(const Service& service) {
  dos::Descriptor socket = acceptCaller(service.listener);
  if (!socket) return;
  ConvInfo info{service.name, {}};
  if (m_conversations.size() >= maxConversations) {
    const auto oldest = std::ranges::find_if(m_conversations, [](const auto& entry) {
      return !entry.second->info.client && !entry.second->inCallback;
    });
    if (oldest == m_conversations.end()) return;
    const ConversationPtr dropped = oldest->second;
    Disconnect(dropped->handle);
    if (!dropped->info.topic.empty()) Call(*dropped, {XTYP_DISCONNECT});
  }
  Open(std::move(socket), std::move(info));
}

Message Instance::Establish(Conversation& conversation, const Message& message) {
  const ScopedString service(*this, conversation.info.service);
  const ScopedString asked(*this, message.name);
  Transaction offer{XTYP_CONNECT, message.format, 0, asked.get(), service.get()};
  std::string topic;
  if (message.verb == Verb::connect) {
    if (m_callback(offer) != 0) topic = QueryString(asked.get());
  } else if (message.verb == Verb::wildconnect) {
    offer.type = XTYP_WILDCONNECT;
    // Pairs of a service and a topic, of which the first is taken.
    const std::optional<Data> pairs = TakeData(m_callback(offer));
    if (pairs && pairs->bytes.size() >= 2 * sizeof(HSZ)) {
      topic = QueryString(dos::loadLe32(dos::asBytes(pairs->bytes), sizeof(HSZ)));
    }
  }
  if (topic.empty()) return {Verb::no};
  conversation.info.topic = topic;
  Call(conversation, {XTYP_CONNECT_CONFIRM}, conversation.info.service);
  return {Verb::ok, {}, terminated(topic)};
}

Message Instance::Serve(Conversation& conversation, const Message& message) {
  if (conversation.info.topic.empty()) return Establish(conversation, message);
  const auto call = [&](TransactionType type) {
    return Call(conversation, {type, message.format}, message.name);
  };
  switch (message.verb) {
    case Verb::execute:
      return answerWith(CallWithData(conversation, XTYP_EXECUTE, message));
    case Verb::poke:
      return answerWith(CallWithData(conversation, XTYP_POKE, message));
    case Verb::request: {
      const std::optional<Data> data = TakeData(call(XTYP_REQUEST));
      return data ? Message{Verb::ok, {}, data->bytes, data->format} : Message{Verb::no};
    }
    case Verb::advise:
      if (call(XTYP_ADVSTART) == 0) return {Verb::no};
      conversation.adviseLoops[dos::toLower(message.name)] = message.format;
      return {Verb::ok};
    case Verb::unadvise:
      if (conversation.adviseLoops.erase(dos::toLower(message.name)) == 0) return {Verb::no};
      call(XTYP_ADVSTOP);
      return {Verb::ok};
    default:
      return {Verb::no};
  }
}

std::optional<Data> Instance::TakeData(HDDEDATA handle) {
  const Data* held = AccessData(handle);
  if (held == nullptr) return std::nullopt;
  Data data = *held;
  if (data.owner != HDATA_APPOWNED) FreeDataHandle(handle);
  return data;
}

}  // namespace ddeml

// The client's half of an instance.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ddeml/instance.h"

namespace ddeml {
namespace {

struct Request {
  TransactionType type;
  Verb verb;
};

constexpr Request requests[] = {
    {XTYP_REQUEST, Verb::request}, {XTYP_EXECUTE, Verb::execute},  {XTYP_POKE, Verb::poke},
    {XTYP_ADVSTART, Verb::advise}, {XTYP_ADVSTOP, Verb::unadvise},
};

Flags flagsOf(const Message& answer) {
  if (answer.verb == Verb::ok) return DDE_FACK;
  return answer.verb == Verb::busy ? DDE_FBUSY : DDE_FNOTPROCESSED;
}

}  // namespace

HCONV Instance::Connect(HSZ service, HSZ topic, Timeout timeout) {
  if (m_directory) {
    for (const std::string& name :
         service != 0 ? std::vector{QueryString(service)} : m_directory->Services()) {
      const HCONV conversation =
          ConnectTo(name, QueryString(topic), service == 0 || topic == 0, timeout);
      if (conversation != 0) return conversation;
    }
  }
  return Fail(DMLERR_NO_CONV_ESTABLISHED);
}

HCONV Instance::Reconnect(HCONV conversation) {
  const ConversationPtr old = Find(conversation);
  if (!old || !old->info.client) return Fail(DMLERR_INVALIDPARAMETER);
  const ScopedString service(*this, old->info.service);
  const ScopedString topic(*this, old->info.topic);
  return Connect(service.get(), topic.get());
}

HCONV Instance::ConnectTo(const std::string& service, const std::string& topic, bool wild,
                          Timeout timeout) {
  dos::Descriptor socket = m_directory->Connect(service);
  if (!socket) return 0;
  const ConversationPtr conversation = Open(std::move(socket), {service, {}, true});
  Post(*conversation, {wild ? Verb::wildconnect : Verb::connect, topic});
  const std::optional<Message> answer = Await(*conversation, timeout);
  if (!answer || answer->verb != Verb::ok || !IsOpen(*conversation)) {
    Disconnect(conversation->handle);
    return 0;
  }
  conversation->info.topic = answer->data.substr(0, answer->data.find('\0'));
  return conversation->handle;
}

HDDEDATA Instance::ClientTransaction(HCONV conversation, std::string_view data, HSZ item,
                                     Format format, TransactionType type, Timeout timeout,
                                     std::uint32_t* result) {
  const ConversationPtr found = Find(conversation);
  if (!found) return 0;
  const Request* request = std::ranges::find(requests, type, &Request::type);
  const bool wait = timeout != TIMEOUT_ASYNC;
  if (request == std::end(requests) || !found->info.client || (wait && !MayCallBack(*found))) {
    return Fail(DMLERR_INVALIDPARAMETER);
  }
  const std::uint32_t number =
      Post(*found, {request->verb, QueryString(item), std::string(data), format});
  if (!wait) {
    found->pending.back().report = true;
    if (result != nullptr) *result = number;
    return 1;
  }
  const std::optional<Message> answer = Await(*found, timeout);
  if (result != nullptr) *result = answer ? flagsOf(*answer) : DDE_FNOTPROCESSED;
  return answer ? Outcome(request->verb, *answer) : 0;
}

bool Instance::AbandonTransaction(HCONV conversation, std::uint32_t transaction) {
  const ConversationPtr found = Find(conversation);
  if (!found) return false;
  const auto pending = std::ranges::find(found->pending, transaction, &Pending::number);
  if (pending == found->pending.end()) return Fail(DMLERR_INVALIDPARAMETER);
  pending->report = false;
  return true;
}

std::uint32_t Instance::Post(Conversation& conversation, const Message& message) {
  conversation.pending.push_back({NextHandle(), message.verb, message.name});
  conversation.link.Send(encode(message));
  Watch(conversation);
  return conversation.pending.back().number;
}

// For the answer to the message posted last. One that comes too late is dropped.
std::optional<Message> Instance::Await(Conversation& conversation, Timeout timeout) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + timeout;
  const std::uint32_t number = conversation.pending.back().number;
  while (!conversation.pending.empty() && conversation.pending.front().number <= number) {
    const auto left = std::chrono::ceil<Timeout>(deadline - Clock::now());
    if (!IsOpen(conversation) || left <= Timeout::zero()) {
      Fail(IsOpen(conversation) ? DMLERR_TIMEOUT : DMLERR_SERVER_DIED);
      return std::nullopt;
    }
    conversation.link.Wait(left);
    Advance(conversation);
  }
  return std::exchange(conversation.lastAnswer, std::nullopt);
}

void Instance::Receive(Conversation& conversation, const Message& message) {
  if (message.verb == Verb::data) {
    CallWithData(conversation, XTYP_ADVDATA, message);
    return;
  }
  if (conversation.pending.empty()) return conversation.link.StopReading();
  const Pending asked = conversation.pending.front();
  if (asked.report) {
    const HDDEDATA outcome = Outcome(asked.verb, message);
    Call(conversation,
         {.type = XTYP_XACT_COMPLETE,
          .format = message.format,
          .data = outcome,
          .value = asked.number,
          .status = flagsOf(message)},
         asked.item);
    if (asked.verb == Verb::request) FreeDataHandle(outcome);
  } else {
    conversation.lastAnswer = message;
  }
  conversation.pending.pop_front();
}

HDDEDATA Instance::Outcome(Verb asked, const Message& answer) {
  if (answer.verb != Verb::ok) {
    return Fail(answer.verb == Verb::busy ? DMLERR_BUSY : DMLERR_NOTPROCESSED);
  }
  return asked == Verb::request ? CreateDataHandle({answer.data, answer.format}) : 1;
}

}  // namespace ddeml

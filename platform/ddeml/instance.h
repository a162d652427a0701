// One program's end of all its conversations, as a client, a server or both. The program watches
// GetDescriptor() and calls Dispatch(), which calls back. A callback may run an event loop of its
// own: its conversation then waits, and the others go on.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/ddeml/handles.h"
#include "platform/ddeml/link.h"
#include "platform/ddeml/poller.h"
#include "platform/ddeml/service_directory.h"
#include "platform/ddeml/wire.h"

namespace ddeml {

struct ConvInfo {
  std::string service;
  std::string topic;
  bool client = false;
  std::uint32_t user = 0;
};

/// Stands for the conversation itself in the place of a transaction's number.
inline constexpr std::uint32_t QID_SYNC = 0;

class Instance : public Handles {
 public:
  explicit Instance(std::string directory) : m_directoryPath(std::move(directory)) {}
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  ~Instance() { Uninitialize(); }

  void Initialize(Callback callback);
  /// Ends all conversations, gives up all names and frees all handles. Not from a callback.
  void Uninitialize();

  [[nodiscard]] int GetDescriptor() const { return m_poller.descriptor(); }
  /// Does a bounded share of what is waiting, and never blocks.
  void Dispatch();

  /// Why the last call that failed did, and the system's reason behind DMLERR_SYS_ERROR.
  [[nodiscard]] Error GetLastError() const { return m_lastError; }
  [[nodiscard]] std::error_code GetSystemError() const { return m_systemError; }

  bool Disconnect(HCONV conversation);
  /// While they are off, transactions wait. Conversation 0 stands for all.
  bool EnableCallback(bool enable, HCONV conversation = 0);
  std::optional<ConvInfo> QueryConvInfo(HCONV conversation, std::uint32_t transaction);
  bool SetUserHandle(HCONV conversation, std::uint32_t transaction, std::uint32_t user);

  // For servers

  bool NameService(HSZ service, NameCommand command);
  /// Asks for the data of every advise loop on this topic and item, and sends it.
  bool PostAdvise(HSZ topic, HSZ item);

  // For clients

  /// With 0 for either name, the first server that offers a conversation gets it. Each server has
  /// `timeout` to take it.
  HCONV Connect(HSZ service, HSZ topic, Timeout timeout = connectTimeout);
  /// A new conversation like an old one, which lasts until its XTYP_DISCONNECT returns.
  HCONV Reconnect(HCONV conversation);

  /// Gives 0 on failure, for a request a data handle that the caller frees, and otherwise 1.
  /// `result` gets the server's flags, or under TIMEOUT_ASYNC the transaction's number.
  HDDEDATA ClientTransaction(HCONV conversation, std::string_view data, HSZ item, Format format,
                             TransactionType type, Timeout timeout,
                             std::uint32_t* result = nullptr);
  /// Its answer will be dropped.
  bool AbandonTransaction(HCONV conversation, std::uint32_t transaction);

 private:
  /// A message that has been sent and not yet answered. Answers come in order.
  struct Pending {
    std::uint32_t number;
    Verb verb;
    std::string item;
    bool report = false;  ///< To the callback.
    std::uint32_t user = 0;
  };

  struct Conversation {
    HCONV handle;
    Link link;
    ConvInfo info;  // its topic is empty until it is established
    bool enabled = true;
    bool inCallback = false;
    std::map<std::string, Format> adviseLoops{};  // by item, in lower case
    std::deque<Pending> pending{};
    std::optional<Message> lastAnswer{};
  };
  // Shared, because a callback may end the conversation that it was called for.
  using ConversationPtr = std::shared_ptr<Conversation>;

  struct Service {
    std::string name;
    dos::Descriptor listener;
  };

  bool Fail(Error error);
  ConversationPtr Find(HCONV conversation);
  ConversationPtr Open(dos::Descriptor socket, ConvInfo info);
  [[nodiscard]] bool IsOpen(const Conversation& conversation) const;
  [[nodiscard]] bool MayCallBack(const Conversation& conversation) const;
  void Watch(const Conversation& conversation, bool soon = false) const;
  void Advance(Conversation& conversation);
  void ReportRegistrations();
  std::uint32_t Call(const Conversation& conversation, Transaction transaction,
                     std::string_view second = {});
  std::uint32_t CallWithData(const Conversation& conversation, TransactionType type,
                             const Message& message);
  std::uint32_t* UserHandle(HCONV conversation, std::uint32_t transaction);

  void Accept(const Service& service);
  Message Establish(Conversation& conversation, const Message& message);
  Message Serve(Conversation& conversation, const Message& message);
  std::optional<Data> TakeData(HDDEDATA handle);

  HCONV ConnectTo(const std::string& service, const std::string& topic, bool wild, Timeout timeout);
  std::uint32_t Post(Conversation& conversation, const Message& message);
  std::optional<Message> Await(Conversation& conversation, Timeout timeout);
  void Receive(Conversation& conversation, const Message& message);
  HDDEDATA Outcome(Verb asked, const Message& answer);

  std::string m_directoryPath;
  std::optional<ServiceDirectory> m_directory;  // none while the instance is not initialised
  Callback m_callback;
  Poller m_poller;
  std::map<std::uint32_t, Service> m_services;
  std::map<HCONV, ConversationPtr> m_conversations;
  std::set<std::string> m_announced;
  bool m_enabled = true;
  Error m_lastError = DMLERR_NO_ERROR;
  std::error_code m_systemError;
};

}  // namespace ddeml

/*
 * Answers clients on two topics: one serves fixed texts by item, the other passes commands to a
 * ControlTarget. StartService makes the string handles and the data before it registers the name,
 * because the connect calls compare topics with these handles. Each topic has its own kind of
 * conversation, which refers to the service's item map or to the target without owning it. An
 * execute text goes to the target's Execute, a poked one to its Queue.
 */
#include "pxmedit/dde/service.h"

#include <utility>

#include "platform/dos/byte_order.h"
#include "platform/dos/text.h"
#include "pxmedit/dde/command_text.h"

namespace dde {

using namespace ddeml;

namespace {

// Clients know these texts, although not all of them agree with what is served.
constexpr std::pair<std::string_view, std::string_view> systemItems[] = {
    {"Topics", "Pxmedit, System"},
    {"SysItems", "Formats, Help, ItemList, RtnMsg, Status, SysItems, Topics"},
    {"ReturnMessage", "Not Available"},
    {"Status", "Server is READY"},
    {"Formats", "CF_TEXT, CF_BITMAP"},
    {"Help", "Not Implemented"},
    {"TopicItemList", "NumWindowsDisplayed, ChangeBitmap"},
};

constexpr std::pair<std::string_view, ViewAction> viewCommands[] = {
    {"close", ViewAction::CloseViewFrame},
    {"activate", ViewAction::ActivateViewFrame},
    {"iconic", ViewAction::MinimizeViewFrame},
    {"restore", ViewAction::RestoreViewFrame},
};

bool runCommand(const Command& command, ControlTarget& target) {
  const std::string name = dos::toLower(command.name);
  const std::vector<std::string>& arguments = command.arguments;
  if (name == "open") {
    bool opened = false;
    // The |= still calls Open for the files after a success or a failure; one success is enough
    // for true.
    for (const std::string& file : arguments) opened |= target.Open(file);
    return opened;
  }
  if (name == "pxmpos") return arguments.empty() && target.PostLayoutCommand();
  for (const auto& [word, action] : viewCommands) {
    // Activating takes exactly one name; with none or two, no row matches and the result is false.
    // The other actions accept an empty list, which stands for all documents.
    if (name == word && (action != ViewAction::ActivateViewFrame || arguments.size() == 1)) {
      return target.ForEachNamedView(arguments, action);
    }
  }
  return false;
}

/// A data handle's text, up to its terminating zero.
std::string_view textOf(const Data& data) {
  // Without a zero, find returns npos and substr keeps the whole text. The view points into the
  // handle's data and must not outlive it.
  const std::string_view text = data.bytes;
  return text.substr(0, text.find('\0'));
}

class SystemConversation : public CDDEServerConv {
 public:
  SystemConversation(CDDEServer& server, const std::map<HSZ, HDDEDATA>& items)
      : CDDEServerConv(server), m_items(items) {}

  HDDEDATA OnDdeRequest(Format /*format*/, HSZ /*topic*/, HSZ item) override {
    const auto found = m_items.find(item);
    // The same handle goes out on each request; as it was created with HDATA_APPOWNED, it stays
    // the service's after the library has sent it.
    return found != m_items.end() ? found->second : 0;
  }

 private:
  const std::map<HSZ, HDDEDATA>& m_items;
};

class ControlConversation : public CDDEServerConv {
 public:
  ControlConversation(CDDEServer& server, ControlTarget& target)
      : CDDEServerConv(server), m_target(target) {}

  Flags OnDdeExecute(HSZ /*topic*/, HDDEDATA handle) override {
    const Data* data = m_owner.AccessData(handle);
    if (!m_target.HasMainWindow() || data == nullptr) return DDE_FNOTPROCESSED;
    return m_target.Execute(textOf(*data)) ? DDE_FACK : DDE_FNOTPROCESSED;
  }

  Flags OnDdePoke(HSZ /*topic*/, HSZ item, HDDEDATA handle) override {
    if (item == ScopedString(m_owner, raiseItem).get()) {
      m_target.BringToTop();
      // Without a main window the answer is busy, not a refusal, and handOver goes on to send its
      // files after it.
      return m_target.HasMainWindow() ? DDE_FACK : DDE_FBUSY;
    }
    const Data* data = m_owner.AccessData(handle);
    if (item != ScopedString(m_owner, queueItem).get() || data == nullptr) {
      return DDE_FNOTPROCESSED;
    }
    // Even before the program is up: the commands wait for it.
    std::string_view first = textOf(*data);
    // Only the first command is checked here. Parsing moves `first` past it, so the whole text is
    // fetched again for the queue.
    if (!ParseDdeCommand(first)) return DDE_FNOTPROCESSED;
    return m_target.Queue(std::string(textOf(*data))) ? DDE_FACK : DDE_FBUSY;
  }

 private:
  ControlTarget& m_target;
};

}  // namespace

bool ControlTarget::Execute(std::string_view text) { return runCommands(text, *this); }

bool runCommands(std::string_view text, ControlTarget& target) {
  bool handled = false;
  // Each parse takes a command off the text, and a failed one ends the loop: [pxmpos()][open( runs
  // the first command and stops. What ran before stays done.
  while (const std::optional<Command> command = ParseDdeCommand(text)) {
    handled |= runCommand(*command, target);
  }
  return handled;
}

DdeService::DdeService(std::string directory, ControlTarget& target)
    : CDDEServer(std::move(directory)), m_target(target) {}

bool DdeService::StartService() {
  m_hszSystemTopic = CreateStringHandle("System");
  m_hszControlTopic = CreateStringHandle(controlTopic);
  m_hszServiceName = CreateStringHandle(serviceName);
  CreateSystemItems();
  return NameService(m_hszServiceName, DNS_REGISTER);
}

void DdeService::StopService() {
  m_systemItems.clear();
  Initialize();
}

void DdeService::CreateSystemItems() {
  for (const auto& [item, text] : systemItems) {
    m_systemItems[CreateStringHandle(item)] =
        CreateDataHandle({terminated(text), CF_TEXT, HDATA_APPOWNED});
  }
}

bool DdeService::OnDdeConnect(HSZ topic, HSZ /*service*/) {
  return topic == m_hszSystemTopic || topic == m_hszControlTopic;
}

HDDEDATA DdeService::OnDdeWildConnect(Format format, HSZ topic, HSZ service) {
  // A service of 0 stands for any. Another service gets no list at all.
  if (service != 0 && service != m_hszServiceName) return 0;
  dos::Bytes pairs;
  if (OnDdeConnect(topic, service)) {
    dos::appendLe32(pairs, m_hszServiceName);
    dos::appendLe32(pairs, topic);
  }
  pairs.resize(pairs.size() + 2 * sizeof(HSZ));
  return CreateDataHandle({std::string(dos::asText(pairs)), format});
}

std::unique_ptr<CDDEServerConv> DdeService::OnDdeConnectConfirm(HSZ topic, HSZ /*service*/) {
  // The topics here must match those that OnDdeConnect accepts; one without an object would
  // connect and then get 0 for its transactions.
  if (topic == m_hszSystemTopic) return std::make_unique<SystemConversation>(*this, m_systemItems);
  if (topic == m_hszControlTopic) return std::make_unique<ControlConversation>(*this, m_target);
  return nullptr;
}

}  // namespace dde

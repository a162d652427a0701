// Conversations over real sockets, the lines that they are made of, and the command grammar.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "pxmedit/dde/client.h"
#include "pxmedit/dde/command_text.h"
#include "pxmedit/dde/hand_over.h"
#include "pxmedit/dde/service.h"
#include "tests/support/sandbox.h"

namespace {

using namespace dde;
using namespace ddeml;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(CommandText, ParsesWordsAndQuotedNames) {
  // Commas, spaces and tabs separate words and add no empty ones. Outside quotes a bracket or
  // parenthesis that does not close the command is a word of its own; inside them a doubled quote
  // stands for one, and an empty pair gives an empty name.
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {" [ open ( a.bmp,,b.bmp\tc ) ]", {"a.bmp", "b.bmp", "c"}},
      {"[open(a]b (c)]", {"a", "]", "b", "(", "c"}},
      {R"t([open("a (1), ""b""" ")" "" c:\x"y)])t", {R"(a (1), "b")", ")", "", R"(c:\x"y)"}},
      {"[open()]", {}},
  };
  for (auto [text, arguments] : cases) {
    const Command expected{"open", arguments};
    EXPECT_EQ(ParseDdeCommand(text), expected);
    const std::string two = commandText(expected) + " rest";
    // Parsing moves this view past the command, so the string that it looks into has to be a named
    // one that outlives it.
    text = two;
    EXPECT_EQ(ParseDdeCommand(text), expected);
    EXPECT_EQ(text, " rest");
  }
  for (const std::string_view bad :
       {"", "open(a)", "[open]", "[(a)]", "[open(a", "[open(a)", "[open(a)b)]", "[open(\"a)]"}) {
    std::string_view text = bad;
    EXPECT_EQ(ParseDdeCommand(text), std::nullopt) << bad;
    // A refused command consumes nothing, so the caller still has the whole text.
    EXPECT_EQ(text, bad);
  }
}

TEST(Wire, EscapesWhatALineCannotHold) {
  const Message poke{Verb::poke, "a b", "1\n%\0"s, 2};
  EXPECT_EQ(encode(poke), "poke/2 a%20b 1%0A%25%00\n");
  EXPECT_EQ(decode("poke/2 a%20b 1%0a%25%00"), poke);
  // An execute takes the rest of the line as its data, spaces included. A percent sign without two
  // hexadecimal digits stays as it is, the carriage return is dropped, and the data gains a NUL
  // that the line does not spell.
  EXPECT_EQ(decode("execute 100% \\n%4\r"), (Message{Verb::execute, "", "100% \\n%4\0"s}));
  // Verbs match in lower case, a connect takes one name, and a format must be a number that fits
  // 16 bits, so 65536 is one too many.
  for (const char* bad : {"", "CONNECT a", "connect a b", "request/65536 a", "request/x a"}) {
    EXPECT_EQ(decode(bad), std::nullopt) << bad;
  }
}

/// Runs a server's side of things while it lives.
class Serving {
 public:
  // The thread starts at once, and the jthread's destructor requests the stop and joins it. The
  // server must outlive this object, and the test's own thread leaves the server alone until the
  // scope has ended.
  explicit Serving(Instance& server)
      : thread_([&server](const std::stop_token& stop) {
          while (!stop.stop_requested()) {
            server.Dispatch();
            std::this_thread::yield();
          }
        }) {}

 private:
  std::jthread thread_;
};

class Recorder : public ControlTarget {
 public:
  [[nodiscard]] bool HasMainWindow() const override { return started; }
  void BringToTop() override { log.emplace_back("top"); }
  bool Open(const std::string& name) override {
    log.push_back(name);
    return name.ends_with(".bmp");
  }
  bool ForEachNamedView(std::span<const std::string> /*names*/, ViewAction /*action*/) override {
    return true;
  }
  bool PostLayoutCommand() override { return true; }
  bool Queue(std::string text) override {
    log.push_back("queue " + text);
    return !full;
  }

  // Both flags are atomic because tests change them while the serving thread may read them.
  std::atomic<bool> started = true;
  std::atomic<bool> full = false;
  // Has no lock of its own, so tests read it after the Serving is gone.
  std::vector<std::string> log;
};

class Service : public testing::Test {
 protected:
  Service() { EXPECT_TRUE(service.StartService()); }

  /// The answers that a shell command's output gets.
  std::string answersTo(const std::string& command) {
    const Serving serving(service);
    // With -t 90 socat goes on waiting for answers after its input has ended; its short default
    // could cut them off.
    return box.shell(command + " | socat -t 90 - UNIX-CONNECT:run/pxmedit");
  }

  // The order of the members matters: directory is built from box, and service uses directory and
  // target, so it is made last and destroyed first.
  test::Sandbox box;
  const std::string directory = box.path("run");
  Recorder target;
  DdeService service{directory, target};
};

TEST_F(Service, AnswersAShellAndKeepsNothingOfIt) {
  service.Dispatch();
  const std::size_t handles = service.HandleCount();
  // Each talk is one connection, with | for a line end. A request before a successful connect gets
  // "no", and names match in any case, SYSTEM being answered as System. The error for rubbish ends
  // the talk, so d.bmp gets neither an answer nor a log entry.
  const std::pair<std::string, std::string> talks[] = {
      {"request Status|connect other|wildconnect|connect SYSTEM|request topics|request/2 Status|"
       "request ItemList|execute [close()]|advise Status|poke Status 1",
       "no|no|no|ok System|ok Pxmedit, System|ok Server is READY|no|no|no|no|"},
      {"wildconnect Control|request Status|execute [OPEN(a.bmp b)] word [open(c.bmp)]|"
       "execute [open()][activate()][activate(a,b)][pxmpos(a)][other()]%00[close()]|"
       "execute [other()][pxmpos()]",
       "ok control|no|ok|no|ok|"},
      {"connect control|rubbish|execute [open(d.bmp)]", "ok control|error|"},
  };
  for (const auto& [lines, answers] : talks) {
    std::string got = answersTo("echo -n '" + lines + "' | tr '|' '\\n'");
    std::ranges::replace(got, '\n', '|');
    EXPECT_EQ(got, answers);
  }
  EXPECT_THAT(target.log, ElementsAre("a.bmp", "b"));
  // The strings and conversations of the talks must all have been given back, or the count would
  // grow with every client.
  EXPECT_EQ(service.HandleCount(), handles);
}

TEST_F(Service, IsFoundWithoutItsNameButNotWithoutATopic) {
  const Serving serving(service);
  CDDEClient client(directory);
  CDDEClientConv conversation(client);
  EXPECT_EQ(conversation.Connect(serviceName, ""), 0U);
  ASSERT_NE(conversation.Connect("", "CONTROL"), 0U);
  EXPECT_EQ(conversation.QueryConvInfo().value_or(ConvInfo{}).service, "pxmedit");
}

TEST_F(Service, OutlastsSilentDeafAndEndlessClients) {
  const ServiceDirectory names(directory);
  std::vector<Link> silent;
  silent.reserve(100);
  for (int count = 0; count < 100; ++count) silent.emplace_back(names.Connect(serviceName));
  Link deaf(names.Connect(serviceName));
  deaf.Send("connect System\n");
  // The answers to these are not read, so they pile up once the server runs.
  for (int count = 0; count < 20000; ++count) deaf.Send("request SysItems\n");
  {
    const Serving serving(service);
    // It ends only when the server hangs up.
    box.run({"socat", "-u", "/dev/zero", "UNIX-CONNECT:run/pxmedit"});
  }
  EXPECT_EQ(answersTo("echo connect control"), "ok control\n");
  // Transfer lets the link notice its end: the server has hung up on the first silent client, yet
  // it answered a new one.
  silent.front().Transfer();
  EXPECT_TRUE(silent.front().finished());
}

TEST_F(Service, HasOneHolderAndOnlyInAPrivateDirectory) {
  DdeService second(directory, target);
  EXPECT_FALSE(second.StartService());
  EXPECT_EQ(second.GetLastError(), DMLERR_NAME_TAKEN);
  service.StopService();
  EXPECT_FALSE(box.exists("run/pxmedit"));

  std::error_code error;
  // The listener is discarded at once but its socket file stays. Such a leftover must not count as
  // a holder of the name.
  ServiceDirectory(directory).Listen(serviceName, error);  // as if it had crashed
  ASSERT_TRUE(box.exists("run/pxmedit"));
  EXPECT_TRUE(second.StartService());

  // Even the right to enter, given to the group, makes the directory too open for the service to
  // start.
  box.shell("chmod g+x run");
  second.StopService();
  EXPECT_FALSE(second.StartService());
  EXPECT_EQ(second.GetSystemError(), std::errc::permission_denied);
}

TEST_F(Service, HandingOverIsAnsweredWhenTakenAndFailsAloud) {
  const auto fails = [](const char* why) {
    return ThrowsMessage<std::runtime_error>(HasSubstr(why));
  };
  const auto handing = [&](const std::vector<std::string>& paths) {
    // The paths are copied into the inner lambda because the caller's temporary list may be gone
    // when it runs.
    return [this, paths] { handOver(directory, paths); };
  };
  {
    const Serving serving(service);
    EXPECT_NO_THROW(handing({"/a b.txt", "/m.MSH"})());
    target.started = false;  // at its greeting
    EXPECT_NO_THROW(handing({"/c.bmp"})());
    EXPECT_NO_THROW(handing({})());
    target.full = true;
    EXPECT_THAT(handing({"/d.bmp"}), fails("cannot take more"));
  }
  // An empty list brings the window to the top and queues nothing. The last text is here although
  // it was refused, since Recorder logs before it answers.
  EXPECT_THAT(target.log,
              ElementsAre("top", R"(queue [open("/a b.txt","/m.MSH")])", "top",
                          R"(queue [open("/c.bmp")])", "top", "top", R"(queue [open("/d.bmp")])"));
  // The target is still full, so a well-formed command gets "busy", while a malformed one gets
  // "no" however much room there is.
  EXPECT_EQ(answersTo("printf 'connect control\\npoke Queue [open(a.bmp)]\\npoke Queue [open\\n"
                      "poke queue [open(b.bmp)]\\nexecute [close()]'"),
            "ok control\nbusy\nno\nbusy\nno\n");
  service.StopService();
  EXPECT_THAT(handing({}), fails("does not answer"));
}

/// Serves the last value that was poked, and advises of each new one.
class CellServer : public CDDEServer {
 public:
  explicit CellServer(const std::string& directory) : CDDEServer(directory) {
    NameService(CreateStringHandle("Cell"), DNS_REGISTER);
  }
  bool OnDdeConnect(HSZ /*topic*/, HSZ /*service*/) override { return true; }

 private:
  struct Conversation : CDDEServerConv {
    using CDDEServerConv::CDDEServerConv;
    HDDEDATA OnDdeRequest(Format, HSZ, HSZ) override { return m_owner.CreateDataHandle(value); }
    HDDEDATA OnDdeAdvReq(Format, HSZ, HSZ, std::uint32_t) override { return OnDdeRequest(0, 0, 0); }
    bool OnDdeAdvStart(HSZ, HSZ) override { return true; }
    Flags OnDdePoke(HSZ topic, HSZ item, HDDEDATA data) override {
      // Stored before PostAdvise, because OnDdeAdvReq answers the advice from this value. It
      // belongs to one conversation, so another client would not read it.
      value = *m_owner.AccessData(data);
      return m_owner.PostAdvise(topic, item) ? DDE_FACK : DDE_FNOTPROCESSED;
    }
    Data value;
  };

  std::unique_ptr<CDDEServerConv> OnDdeConnectConfirm(HSZ, HSZ) override {
    return std::make_unique<Conversation>(*this);
  }
};

class Conversing : public testing::Test {
 protected:
  struct Client : CDDEClient {
    using CDDEClient::CDDEClient;
    void OnDdeRegister(HSZ name, HSZ) override { log.push_back('+' + QueryString(name)); }
    void OnDdeUnregister(HSZ name, HSZ) override { log.push_back('-' + QueryString(name)); }
    std::vector<std::string> log;
  };
  struct Conversation : CDDEClientConv {
    using CDDEClientConv::CDDEClientConv;
    Flags OnDdeAdvData(HSZ, HSZ, HDDEDATA data) override {
      log.push_back("advised " + m_owner.AccessData(data)->bytes);
      return DDE_FACK;
    }
    void OnDdeXactComplete(HSZ, HSZ, HDDEDATA data, std::uint32_t number, Flags) override {
      log.push_back(std::to_string(QueryConvInfo(number)->user) + m_owner.AccessData(data)->bytes);
    }
    std::vector<std::string> log;
  };

  Conversing() {
    // Connecting needs an answer, so the server runs for this scope; each test then starts a
    // Serving of its own.
    const Serving serving(*server);
    handle = conversation.Connect("cell", "any");
  }

  HDDEDATA send(TransactionType type, std::string_view data = {},
                Timeout timeout = test::patience) {
    // After a finished poke result holds the acknowledging flags; after an asynchronous call it
    // holds the transaction's number, which the tests pass on.
    return conversation.ClientTransaction(data, item, 7, type, timeout, &result);
  }

  test::Sandbox box;
  Client client{box.path("run")};
  // Optional, so that a test can destroy the server while the client lives on.
  std::optional<CellServer> server{box.path("run")};
  Conversation conversation{client};
  const HSZ item = client.CreateStringHandle("Value");
  HCONV handle = 0;
  std::uint32_t result = 0;
};

TEST_F(Conversing, PokesRequestsAndAdvises) {
  const Serving serving(*server);
  EXPECT_EQ(send(XTYP_EXECUTE, "x"), 0U);
  EXPECT_EQ(client.GetLastError(), DMLERR_NOTPROCESSED);
  send(XTYP_ADVSTART);
  send(XTYP_POKE, "a\0\n"s);
  EXPECT_EQ(result, DDE_FACK);
  send(XTYP_ADVSTOP);
  // The advise link has ended, so this value must not add an "advised" entry to the log.
  send(XTYP_POKE, "b");

  send(XTYP_REQUEST, {}, TIMEOUT_ASYNC);
  // The abandoned request leaves nothing in the log. The next one is tagged 42 and completes while
  // the blocking request after it waits for its own answer, which gives the entry "42b".
  conversation.AbandonTransaction(result);
  send(XTYP_REQUEST, {}, TIMEOUT_ASYNC);
  conversation.SetUserHandle(result, 42);
  EXPECT_EQ(client.AccessData(send(XTYP_REQUEST))->bytes, "b");
  EXPECT_THAT(conversation.log, ElementsAre("advised a\0\n"s, "42b"));
  EXPECT_EQ(client.QueryConvInfo(client.Reconnect(handle), QID_SYNC)->topic, "any");
}

TEST_F(Conversing, DropsALateAnswerAndNoticesTheServerGo) {
  // With callbacks off the poke goes unanswered until the client gives up. It is still carried out
  // later, so the request reads "late", and the poke's own tardy answer must not be taken for the
  // request's.
  server->EnableCallback(false);
  {
    const Serving serving(*server);
    EXPECT_EQ(send(XTYP_POKE, "late", Timeout(20)), 0U);
    EXPECT_EQ(client.GetLastError(), DMLERR_TIMEOUT);
  }
  server->EnableCallback(true);
  {
    const Serving serving(*server);
    const HDDEDATA data = send(XTYP_REQUEST);
    EXPECT_EQ(client.AccessData(data)->bytes, "late");
    client.FreeDataHandle(data);
  }

  // No Serving may be alive here, as its thread would go on using the destroyed server.
  server.reset();
  EXPECT_EQ(send(XTYP_REQUEST), 0U);
  EXPECT_EQ(client.GetLastError(), DMLERR_SERVER_DIED);
  EXPECT_EQ(client.FindConversation(handle), nullptr);
  EXPECT_TRUE(conversation.Disconnect());
  EXPECT_EQ(conversation.Connect("cell", "any"), 0U);
  // This count relies on the data handle having been freed above and on the lost conversation
  // leaving no handles behind.
  EXPECT_EQ(client.HandleCount(), 1U);  // the item
  client.Dispatch();
  EXPECT_THAT(client.log, ElementsAre("+cell", "-cell"));
}

}  // namespace

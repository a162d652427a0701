#include "pxmedit/dde/hand_over.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "pxmedit/dde/client.h"
#include "pxmedit/dde/command_text.h"
#include "pxmedit/dde/service.h"

namespace dde {

using namespace ddeml;

namespace {

/// An idle program answers at once; one that converts a large picture, when it is done. The time
/// is for the whole hand-over: the conversation and both answers.
constexpr Timeout handOverTime{30000};

[[noreturn]] void fail(Error error) {
  const std::string head = "the program is running already, but ";
  if (error == DMLERR_BUSY) throw std::runtime_error(head + "cannot take more files now");
  if (error == DMLERR_NOTPROCESSED) throw std::runtime_error(head + "refused the files");
  throw std::runtime_error(head + "does not answer");
}

}  // namespace

void handOver(const std::string& directory, const std::vector<std::string>& paths) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + handOverTime;
  const auto left = [&] {
    return std::max(std::chrono::ceil<Timeout>(deadline - Clock::now()), Timeout{1});
  };

  CDDEClient client(directory);
  CDDEClientConv conversation(client);
  if (conversation.Connect(serviceName, controlTopic, left()) == 0) fail(client.GetLastError());
  const auto send = [&](TransactionType type, HSZ item, std::string_view text) {
    const HDDEDATA done =
        conversation.ClientTransaction(terminated(text), item, CF_TEXT, type, left());
    return done != 0 ? DMLERR_NO_ERROR : client.GetLastError();
  };

  // A program that still shows its greeting cannot come to the top, but takes the files.
  const Error raised = send(XTYP_POKE, ScopedString(client, raiseItem).get(), {});
  if (raised != DMLERR_NO_ERROR && raised != DMLERR_BUSY) fail(raised);
  if (paths.empty()) return;

  // The files open after the answer, and whatever fails is shown there.
  const Error taken =
      send(XTYP_POKE, ScopedString(client, queueItem).get(), commandText({"open", paths}));
  if (taken != DMLERR_NO_ERROR) fail(taken);
}

}  // namespace dde

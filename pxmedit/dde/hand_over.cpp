#include "pxmedit/dde/hand_over.h"

#include <algorithm>
#include <stdexcept>

#include "platform/dos/text.h"
#include "pxmedit/dde/client.h"
#include "pxmedit/dde/command_text.h"
#include "pxmedit/dde/service.h"

namespace dde {

using namespace ddeml;

namespace {

constexpr Timeout answerTimeout{1000};

[[noreturn]] void fail(Error error) {
  const std::string head = "the program is running already, but ";
  if (error == DMLERR_BUSY) throw std::runtime_error(head + "is still starting");
  if (error == DMLERR_NOTPROCESSED) throw std::runtime_error(head + "opened no file");
  throw std::runtime_error(head + "does not answer");
}

bool isModelDescription(const std::string& path) { return dos::endsWithIgnoreCase(path, ".msh"); }

}  // namespace

void handOver(const std::string& directory, const std::vector<std::string>& paths) {
  CDDEClient client(directory);
  CDDEClientConv conversation(client);
  if (conversation.Connect(serviceName, controlTopic) == 0) fail(client.GetLastError());
  const auto send = [&](TransactionType type, HSZ item, std::string_view text) {
    const HDDEDATA done =
        conversation.ClientTransaction(terminated(text), item, CF_TEXT, type, answerTimeout);
    return done != 0 ? DMLERR_NO_ERROR : client.GetLastError();
  };

  const Error raised = send(XTYP_POKE, ScopedString(client, raiseItem).get(), {});
  if (raised == DMLERR_BUSY && paths.empty()) return;
  if (raised != DMLERR_NO_ERROR) fail(raised);
  if (paths.empty()) return;

  const Error opened = send(XTYP_EXECUTE, 0, commandText({"open", paths}));
  // A model description opens its textures, but never counts as opened itself.
  if (opened == DMLERR_NOTPROCESSED && std::ranges::any_of(paths, isModelDescription)) return;
  if (opened != DMLERR_NO_ERROR) fail(opened);
}

}  // namespace dde

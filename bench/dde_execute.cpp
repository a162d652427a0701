// dde_execute DIRECTORY FILE: sends the text in FILE as one execute to the pxmedit whose service is
// in DIRECTORY, and prints the answer when it is in: "ok" when a command was handled, else "no".
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "pxmedit/dde/client.h"
#include "pxmedit/dde/service.h"

int main(int argc, char** argv) {
  using namespace ddeml;
  if (argc != 3) return 2;
  std::ifstream file(argv[2]);
  const std::string text(std::istreambuf_iterator<char>(file), {});
  dde::CDDEClient client(argv[1]);
  dde::CDDEClientConv conversation(client);
  if (conversation.Connect(dde::serviceName, dde::controlTopic) == 0) return 1;
  const HDDEDATA done =
      conversation.ClientTransaction(terminated(text), 0, CF_TEXT, XTYP_EXECUTE, Timeout{600000});
  if (done == 0 && client.GetLastError() != DMLERR_NOTPROCESSED) return 1;
  std::puts(done != 0 ? "ok" : "no");
}

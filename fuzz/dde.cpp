// The input is a line of a conversation; its data is a command text. Both must survive being
// written again.
#include <cstdlib>

#include "fuzz/lib/entry.h"
#include "platform/ddeml/wire.h"
#include "pxmedit/dde/command_text.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto message = ddeml::decode(dos::asText({data, size}));
  if (!message) return 0;
  std::string line = ddeml::encode(*message);
  line.pop_back();
  if (line.find('\n') != line.npos || ddeml::decode(line) != message) std::abort();

  std::string_view text = message->data;
  while (const auto command = dde::ParseDdeCommand(text)) {
    const dde::Command open{"open", command->arguments};
    const std::string written = dde::commandText(open);
    std::string_view again = written;
    if (dde::ParseDdeCommand(again) != open) std::abort();
  }
  return 0;
}

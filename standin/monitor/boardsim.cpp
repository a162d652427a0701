/*
 * Reads the fault options, prints the path of a pseudo-terminal, then feeds what arrives there to
 * a Monitor and writes back its answers, without end.
 */
#include "standin/monitor/boardsim.h"

#include <optional>

#include "platform/dos/scanner.h"
#include "standin/monitor/monitor.h"
#include "standin/monitor/pseudo_terminal.h"

namespace monitor {
namespace {

// Gives none for an unknown option, a missing or negative number or trailing text. A repeated
// option keeps its last value.
std::optional<Faults> readOptions(dos::Arguments arguments) {
  Faults faults;
  for (const std::string& argument : arguments) {
    dos::Scanner scanner(argument);
    const bool spoils = scanner.literal("-e");
    std::int64_t count = 0;
    if (!(spoils || scanner.literal("-q")) || !scanner.read(count) || !scanner.rest().empty() ||
        count < 0) {
      return std::nullopt;
    }
    (spoils ? faults.spoilEvery : faults.silentAfter) = count;
  }
  return faults;
}

}  // namespace

int run(dos::Arguments arguments, dos::Console console) {
  const auto faults = readOptions(arguments);
  if (!faults) {
    console.err.write("boardsim [-e<spoil every Nth block>] [-q<fall silent after N bytes>]\n");
    return 1;
  }

  Monitor board(*faults);
  PseudoTerminal line;
  console.out.print("%s\n", line.path());
  // Flushed here because the loop below never ends, and whoever connects needs the path.
  if (!console.out.flush()) return 1;
  for (;;) line.write(board.answer(line.read(std::chrono::hours(1))));
}

}  // namespace monitor

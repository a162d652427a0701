#include "qrvcons/oneshot.h"

#include <algorithm>
#include <utility>

#include "qrvcons/memory.h"
#include "qrvcons/startup.h"

namespace qrvcons {
namespace {

constexpr std::string_view toolDate = "1996/08/26";
constexpr std::string_view bareBreakMessage = "Terminate by user!";

int runJob(pc98::Machine& machine, std::int32_t rate, std::string_view breakMessage,
           const std::function<Result(Board&)>& job) {
  if (!acceptRate(machine, rate)) return 1;
  Board board(machine);
  try {
    const Result result = board.withLink(rate, [&] { return job(board); });
    return result == Result::done && !board.keyboard.breakflag ? 0 : 1;
  } catch (const UserBreak&) {
    machine.screen().write(breakMessage);
    return 1;
  } catch (const NoPrompt& reason) {
    return reportNoPrompt(machine, reason);
  }
}

void callForPrompt(Board& board) {
  board.port.put_cmd_port('\r');
  board.port.scan_cmd_port();
  board.port.wait_prompt();
}

/// Sends carriage returns until the prompt comes. Throws NoPrompt.
void wait_prompt(Board& board, std::int32_t rate) {
  constexpr int mostPasses = 2050;
  // A pass lasts as long as its byte is on the line, and on a fast line long enough for an answer.
  const std::chrono::milliseconds passTime(std::max(2, 10'000 / rate));
  char last = 0;
  for (int pass = 0; pass < mostPasses; ++pass) {
    board.link.rs_putch('\r');
    board.port.checkEscape();
    board.machine.delay(passTime);
    if (board.link.rs_size() == 0) continue;
    const char byte = board.port.get_cmd_port();
    if (std::exchange(last, byte) == '>' && byte == '>') return;
  }
  throw NoPrompt::timedOut;
}

/// Lets the answers to all those carriage returns pass, then calls for one fresh prompt.
void wait_prompt_3sec(Board& board, std::int32_t rate) {
  const std::int64_t end = board.machine.seconds() + (rate <= 9600 ? 4 : 2);
  while (board.machine.seconds() <= end) {
    board.port.get_cmd_port();
    board.port.idle();
  }
  board.link.rs_putch('\r');
}

}  // namespace

int mdump(pc98::Machine& machine, dos::Arguments arguments) {
  const std::int32_t rate =
      introduce(machine, arguments, "mdump -- Quorvex binary save", "1996/12/10");
  const auto request = parseDump(optionValue(arguments, "-n"), optionValue(arguments, "-a"),
                                 optionValue(arguments, "-s"));
  if (!request) {
    machine.screen().write("mdump -n<filename> -a<address hex> -s<size hex>\n");
    return 1;
  }
  return runJob(machine, rate, bareBreakMessage,
                [&](Board& board) { return dump(board, *request, [&] { callForPrompt(board); }); });
}

int mpoke(pc98::Machine& machine, dos::Arguments arguments) {
  const std::int32_t rate = introduce(machine, arguments, consoleTitle, toolDate);
  const Poke file{optionValue(arguments, "-n"), optionValue(arguments, "-a")};
  if (file.name.empty() || file.address.empty()) {
    machine.screen().write("mpoke -n<filename> -a<address hex>\n");
    return 1;
  }
  return runJob(machine, rate, breakLine, [&](Board& board) {
    callForPrompt(board);
    return poke(board, {&file, 1});
  });
}

int boardwake(pc98::Machine& machine, dos::Arguments arguments) {
  const std::int32_t rate = introduce(machine, arguments, consoleTitle, toolDate);
  return runJob(machine, rate, bareBreakMessage, [&](Board& board) {
    wait_prompt(board, rate);
    wait_prompt_3sec(board, rate);
    return Result::done;
  });
}

}  // namespace qrvcons

/*
 * Opens and closes the board's link around a job, and lets ESC end a wait on a file as well.
 */
#include "qrvcons/board.h"

#include "platform/dos/program.h"

namespace qrvcons {

Result Board::withLink(std::int32_t rate, const std::function<Result()>& job) {
  Result result = Result::failed;
  try {
    port.cmdport_init(rate);
    result = job();
    // Reached only when the job returns; after an exception the queue is not sent out first.
    port.finish();
  } catch (...) {
    try {
      port.cmdport_term();
    } catch (const pc98::CriticalError&) {
      // The first reason for ending is the one to tell.
    }
    throw;
  }
  port.cmdport_term();
  return result;
}

void Board::await(int descriptor, short events) {
  keyboard.check_exit(true);
  machine.awaitFile(descriptor, events, idleTime);
}

Result Board::failOnFile(std::string_view name, std::string_view reason) {
  machine.reportError(dos::format("%s: %s\n", name, reason));
  return Result::failed;
}

}  // namespace qrvcons

#include "platform/dos/signal_block.h"

#include <pthread.h>

#include <array>

namespace dos {

std::span<const int> endingSignals() {
  static constexpr std::array numbers{SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM};
  return numbers;
}

SignalBlock::SignalBlock() {
  sigset_t held;
  ::sigemptyset(&held);
  for (const int number : endingSignals()) ::sigaddset(&held, number);
  ::pthread_sigmask(SIG_BLOCK, &held, &saved_);
}

SignalBlock::~SignalBlock() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace dos

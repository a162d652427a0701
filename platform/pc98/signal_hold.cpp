#include "platform/pc98/signal_hold.h"

#include <sys/signalfd.h>

#include "platform/dos/signal_block.h"

namespace pc98 {

SignalHold::SignalHold() {
  ::sigemptyset(&held_);
  for (const int number : dos::endingSignals()) {
    // A blocked signal becomes pending even when it is ignored, as under nohup.
    struct sigaction action {};
    ::sigaction(number, nullptr, &action);
    if (action.sa_handler != SIG_IGN) ::sigaddset(&held_, number);
  }
  pending_ = dos::Descriptor(::signalfd(-1, &held_, SFD_CLOEXEC));
  if (!pending_) throw std::system_error(dos::lastError());
  claim();
}

void SignalHold::claim() { ::sigprocmask(SIG_BLOCK, &held_, &savedMask_); }

void SignalHold::release() { ::sigprocmask(SIG_SETMASK, &savedMask_, nullptr); }

}  // namespace pc98
